// Templates and assets, built and checked as one set.
#include "platform/scene/content_loader.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/asset.h"
#include "platform/core/world.h"
#include "platform/scene/load_context.h"
#include "platform/scene/object_builder.h"
#include "platform/scene/template_registry.h"
#include "platform/scene/value_reader.h"

namespace nk {

using namespace scenedata;

struct ContentLoader::Impl {
  explicit Impl(World& w) : ctx(w) {}
  LoadContext ctx;
  std::vector<std::pair<size_t, std::shared_ptr<const Json>>> templates, assets;
  bool spent = false;

  void Add(std::string_view text, std::string name, FileKind kind) {
    size_t f = ctx.AddFile(std::move(name), kind);
    ParsedJson p = ParseJson(text);
    if (!p.doc) ctx.Error(f, "", p.error);
    (kind == FileKind::Template ? templates : assets).emplace_back(f, p.doc);
  }

  void DeclareTemplate(size_t f, const std::shared_ptr<const Json>& doc) {
    FileState& fs = ctx.files[f];
    std::string stem = std::filesystem::path(fs.name).stem().string();
    if (stem.empty()) return ctx.Error(f, "", "a template file needs a name");
    if (auto it = ctx.batchTemplates.find(stem); it != ctx.batchTemplates.end())
      return ctx.Error(f, stem, "template '" + stem + "' is also defined by " + ctx.files[it->second].name);
    if (auto* reg = ctx.world.FindService<TemplateRegistry>(); reg && reg->Contains(stem))
      return ctx.Error(f, stem, "template '" + stem + "' is already loaded from " + reg->FindEntry(stem)->file);
    if (doc->is_object() && doc->contains("resource")) {
      const Json& r = (*doc)["resource"];
      if (!r.is_string() || r.get<std::string>().empty())
        return ctx.Error(f, stem, "resource: expected a resource path such as \"Managers/" + stem + "\"");
      fs.resourcePath = r.get<std::string>();
      for (const auto& other : ctx.files)
        if (&other != &fs && other.resourcePath == fs.resourcePath)
          return ctx.Error(f, stem, "resource path '" + fs.resourcePath + "' is also used by " + other.name);
    }
    fs.templateName = stem;
    fs.doc = doc;
    ctx.batchTemplates[stem] = f;
  }

  void CreateAssets(size_t f, const Json& doc) {
    ValueScope s{&ctx, f, "", nullptr, false, ""};
    if (!doc.is_object() || !doc.contains("assets") || !doc["assets"].is_array())
      return s.Error("", "an assets file is {\"assets\": [...]}, got " + Describe(doc));
    for (const auto& [k, v] : doc.items())
      if (k != "assets" && k != "comment") s.Error("", "unknown key '" + k + "' in an assets file (assets, comment)");
    const Json& list = doc["assets"];
    for (size_t i = 0; i < list.size(); ++i) {
      const Json& e = list[i];
      s.path = "assets[" + std::to_string(i) + "]";
      bool wellFormed = e.is_object() && e.contains("type") && e["type"].is_string() && e.contains("id") &&
                        e["id"].is_string() && !e["id"].get<std::string>().empty();
      if (!wellFormed) {
        s.Error("", "an asset is {\"type\": \"TypeName\", \"id\": \"...\", ...fields}");
        continue;
      }
      std::string type = e["type"].get<std::string>();
      std::string id = e["id"].get<std::string>();
      s.path = "asset '" + id + "'";
      const TypeInfo* ti = TypeRegistry::Get().Find(type);
      if (!ti || !ti->createAsset) {
        s.Error("", ti && ti->createComponent ? "'" + type + "' is a component type, not an asset type"
                                              : "unknown asset type '" + type + "'");
        continue;
      }
      size_t other = NO_FILE;
      if (ctx.FindAsset(id, &other)) {
        s.Error("", "asset id '" + id + "' is already used" +
                        (other != NO_FILE ? " in " + ctx.files[other].name : std::string(" by a loaded asset")));
        continue;
      }
      std::unique_ptr<Asset> a = ti->createAsset();
      a->SetId(id);
      a->SetName(id);
      ReadFields(s, *ti, ti->fromAsset(a.get()), e, type, {"type", "id", "comment"}, false, 0);
      ctx.batchAssets[id] = {a.get(), f};
      ctx.files[f].assets.push_back(std::move(a));
    }
  }
};

ContentLoader::ContentLoader(World& world) : impl_(std::make_unique<Impl>(world)) {}
ContentLoader::~ContentLoader() = default;

void ContentLoader::AddTemplateText(std::string_view text, std::string fileName) {
  impl_->Add(text, std::move(fileName), FileKind::Template);
}

void ContentLoader::AddAssetsText(std::string_view text, std::string fileName) {
  impl_->Add(text, std::move(fileName), FileKind::Assets);
}

void ContentLoader::AddDataFolder(const std::filesystem::path& dataRoot) {
  for (auto [folder, kind] : {std::pair{"templates", FileKind::Template}, std::pair{"assets", FileKind::Assets}}) {
    std::filesystem::path dir = dataRoot / folder;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) continue;
    std::vector<std::filesystem::path> found;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec); !ec && it != std::filesystem::end(it);
         it.increment(ec))
      if (it->is_regular_file(ec) && it->path().extension() == ".json") found.push_back(it->path());
    // Sorted, so loads (and their messages) are the same on every machine.
    std::sort(found.begin(), found.end());
    for (const auto& p : found) {
      std::string name = std::filesystem::relative(p, dataRoot, ec).generic_string();
      if (ec || name.empty()) name = p.string();
      std::string text, error;
      if (!ReadTextFile(p, text, error)) {
        size_t f = impl_->ctx.AddFile(name, kind);
        impl_->ctx.Error(f, "", error);
        continue;
      }
      impl_->Add(text, name, kind);
    }
  }
}

LoadResult ContentLoader::Load() {
  Impl& m = *impl_;
  if (m.spent) return {};
  m.spent = true;
  LoadContext& ctx = m.ctx;
  for (auto& [f, doc] : m.templates)
    if (doc) m.DeclareTemplate(f, doc);
  for (auto& [f, doc] : m.assets)
    if (doc) m.CreateAssets(f, *doc);
  for (auto& [f, doc] : m.templates) {
    if (!ctx.files[f].doc) continue;
    ObjectBuilder builder(ctx, f, ctx.world.TemplateScene());
    builder.BuildTemplateRoot(*doc, ctx.files[f].templateName);
  }
  ctx.Resolve();
  ctx.MarkFailures();
  ctx.DropFailed();
  ctx.Commit();
  return ctx.Result();
}

}  // namespace nk
