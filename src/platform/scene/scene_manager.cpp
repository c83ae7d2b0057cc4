// Scene loads by name, at once or over frames.
#include "platform/scene/scene_manager.h"

#include <chrono>
#include <future>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/scene_build.h"

namespace nk {

using scenedata::ParsedJson;

struct SceneManager::Running {
  std::shared_ptr<SceneLoadOperation> op;
  std::unique_ptr<scenedata::SceneBuild> build;
  Scene* scene = nullptr;
  std::filesystem::path file;
  std::future<ParsedJson> parse;
  bool started = false, built = false, checked = false;
};

namespace {
ParsedJson ReadAndParse(const std::filesystem::path& file) {
  ParsedJson p;
  std::string text;
  if (!scenedata::ReadTextFile(file, text, p.error)) return p;
  return scenedata::ParseJson(text);
}

std::string DisplayName(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }
}  // namespace

SceneManager::SceneManager(World& world) : world_(world) {}
SceneManager::~SceneManager() = default;

bool SceneManager::Refuse(std::string_view name) {
  if (!running_) return false;
  Log::Warning("scene", "cannot load " + std::string(name) + " while " + running_->op->sceneName() + " is loading");
  return true;
}

std::filesystem::path SceneManager::FileOf(std::string_view name, std::string& error) const {
  // Scene names come from data and the console: keep them inside the scenes folder.
  if (name.empty() || name.front() == '.' || name.find_first_of("/\\") != std::string_view::npos) {
    error = "'" + std::string(name) + "' is not a scene name";
    return {};
  }
  std::filesystem::path file = dataRoot_ / "scenes" / (std::string(name) + ".json");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "no scene '" + std::string(name) + "' (" + file.string() + ")";
    return {};
  }
  return file;
}

Scene* SceneManager::Begin(std::string_view name, std::shared_ptr<SceneLoadOperation> op) {
  running_ = std::make_unique<Running>();
  running_->op = std::move(op);
  running_->op->name_ = std::string(name);
  running_->scene = world_.CreateScene(std::string(name));
  world_.SetSceneLive(running_->scene, false);
  running_->build = std::make_unique<scenedata::SceneBuild>(world_, DisplayName(name), running_->scene);
  return running_->scene;
}

Scene* SceneManager::LoadScene(std::string_view name) {
  if (Refuse(name)) return nullptr;
  std::string error;
  std::filesystem::path file = FileOf(name, error);
  if (file.empty()) {
    lastResult_ = {};
    lastResult_.errors.push_back({DisplayName(name), "", error});
    Log::Error("scene", lastResult_.errors.back().Text());
    return nullptr;
  }
  std::string text;
  if (!scenedata::ReadTextFile(file, text, error)) {
    lastResult_ = {};
    lastResult_.errors.push_back({DisplayName(name), "", error});
    Log::Error("scene", lastResult_.errors.back().Text());
    return nullptr;
  }
  return LoadSceneFromText(name, text);
}

Scene* SceneManager::LoadSceneFromText(std::string_view name, std::string_view text) {
  if (Refuse(name)) return nullptr;
  Scene* s = Begin(name, std::make_shared<SceneLoadOperation>());
  Running& r = *running_;
  r.build->Start(scenedata::ParseJson(text));
  r.started = r.built = r.checked = true;
  if (!r.build->Check()) {
    Fail();
    return nullptr;
  }
  r.op->progress_ = 1;
  r.op->ready_ = true;
  return s;
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  if (Refuse(name)) return nullptr;
  std::string error;
  std::filesystem::path file = FileOf(name, error);
  if (file.empty()) {
    lastResult_ = {};
    lastResult_.errors.push_back({DisplayName(name), "", error});
    Log::Error("scene", lastResult_.errors.back().Text());
    return nullptr;
  }
  auto op = std::make_shared<SceneLoadOperation>();
  Begin(name, op);
  running_->file = file;
  if (parseOnWorker_) running_->parse = std::async(std::launch::async, ReadAndParse, file);
  return op;
}

void SceneManager::InputPhase(float) {
  if (!running_) return;
  Running& r = *running_;
  if (!r.started) {
    if (r.parse.valid()) {
      if (r.parse.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      r.build->Start(r.parse.get());
    } else {
      r.build->Start(ReadAndParse(r.file));
    }
    r.started = true;
  }
  if (!r.built) {
    r.built = r.build->Step(objectsPerFrame_);
    r.op->progress_ = r.build->progress();
    // The check runs in a frame of its own, after the last objects.
    return;
  }
  if (!r.checked) {
    r.checked = true;
    if (!r.build->Check()) return Fail();
    r.op->progress_ = 1;
    r.op->ready_ = true;
  }
  if (r.op->allowSceneActivation) Activate();
}

void SceneManager::Fail() {
  Running& r = *running_;
  lastResult_ = r.build->result();
  for (const auto& e : lastResult_.errors) Log::Error("scene", e.Text());
  r.op->failed_ = true;
  r.op->done_ = true;
  r.op->result_ = lastResult_;
  r.build.reset();
  world_.UnloadScene(r.scene);
  running_.reset();
}

void SceneManager::Activate() {
  std::unique_ptr<Running> r = std::move(running_);
  Scene* s = r->scene;
  std::vector<Scene*> old;
  Scene* persistent = world_.PersistentScene();
  for (const auto& p : world_.scenes())
    if (p.get() != s && p.get() != persistent && p.get() != world_.TemplateScene()) old.push_back(p.get());
  // Live first with its roots still held, so objects made while the old scenes unload (or
  // while the new one wakes) land in the new scene; then the old scenes go; then the new wakes.
  world_.SetSceneLive(s, true);
  world_.SetActiveScene(s);
  for (Scene* o : old) world_.UnloadScene(o);
  r->build->Commit();
  lastResult_ = r->build->result();
  r->op->scene_ = s;
  r->op->done_ = true;
  r->op->result_ = lastResult_;
  r->build.reset();
  onSceneLoaded.Invoke(s);
}

void SceneManager::OnWorldShutdown() {
  // While the objects still exist, so a half-built scene is taken down cleanly.
  running_.reset();
}

}  // namespace nk
