// Building one scene file in steps.
#include "platform/scene/scene_build.h"

#include <nlohmann/json.hpp>

#include "platform/core/world.h"
#include "platform/scene/load_context.h"
#include "platform/scene/object_builder.h"

namespace nk::scenedata {

SceneBuild::SceneBuild(World& world, std::string fileName, Scene* target)
    : ctx_(std::make_unique<LoadContext>(world)) {
  file_ = ctx_->AddFile(std::move(fileName), FileKind::Scene);
  builder_ = std::make_unique<ObjectBuilder>(*ctx_, file_, target);
}

SceneBuild::~SceneBuild() {
  if (committed_) return;
  ctx_->files[file_].failed = true;
  ctx_->DropFailed();
}

void SceneBuild::Start(const ParsedJson& parsed) {
  if (!parsed.doc) return ctx_->Error(file_, "", parsed.error);
  doc_ = parsed.doc;
  const Json& d = *doc_;
  if (!d.is_object() || !d.contains("objects"))
    return ctx_->Error(file_, "", "a scene file is {\"objects\": [...]}, got " + Describe(d));
  for (const auto& [k, v] : d.items())
    if (k != "objects" && k != "comment")
      ctx_->Error(file_, "", "unknown key '" + k + "' in a scene file (objects, comment)");
  builder_->QueueRoots(d["objects"]);
}

bool SceneBuild::Step(int budget) { return builder_->Step(budget); }

bool SceneBuild::Check() {
  if (checked_) return !ctx_->AnyFailed();
  checked_ = true;
  builder_->Step(1 << 30);
  ctx_->Resolve();
  ctx_->MarkFailures();
  ctx_->DropFailed();
  return !ctx_->AnyFailed();
}

void SceneBuild::Commit() {
  if (committed_ || !checked_ || ctx_->AnyFailed()) return;
  committed_ = true;
  ctx_->Commit();
}

float SceneBuild::progress() const {
  if (checked_) return 1.0f;
  size_t total = builder_->total();
  if (total == 0) return 0.0f;
  // The check after the last object is the final share.
  return 0.95f * static_cast<float>(builder_->built()) / static_cast<float>(total);
}

LoadResult SceneBuild::result() const { return ctx_->Result(); }

}  // namespace nk::scenedata
