// Resolving references across the files of a load, and deciding which files survive it.
#include "platform/scene/load_context.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>

#include "platform/core/world.h"
#include "platform/scene/template_registry.h"

namespace nk::scenedata {

std::string RefTargetName(const FieldType& t) {
  // Types without a registered name (GameObject, Object) carry their mangled name.
  if (t.typeName == typeid(GameObject).name()) return "GameObject";
  if (t.typeName == typeid(Object).name()) return "Object";
  int status = 0;
  char* d = abi::__cxa_demangle(t.typeName.c_str(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.typeName;
  std::free(d);
  if (out.rfind("nk::", 0) == 0) out = out.substr(4);
  return out;
}

size_t LoadContext::AddFile(std::string name, FileKind kind) {
  FileState f;
  f.name = std::move(name);
  f.kind = kind;
  files.push_back(std::move(f));
  return files.size() - 1;
}

void LoadContext::Error(size_t file, std::string path, std::string message) {
  if (file >= files.size()) return;
  files[file].errors.push_back({files[file].name, std::move(path), std::move(message)});
}

TemplateDef LoadContext::FindTemplateDef(std::string_view name) const {
  if (auto it = batchTemplates.find(name); it != batchTemplates.end()) {
    const FileState& f = files[it->second];
    if (f.doc) return {f.doc.get(), it->second};
  }
  if (auto* reg = world.FindService<TemplateRegistry>())
    if (const auto* e = reg->FindEntry(name); e && e->doc) return {e->doc.get(), NO_FILE};
  return {};
}

GameObject* LoadContext::FindTemplateObject(std::string_view name, size_t* file) const {
  *file = NO_FILE;
  if (auto it = batchTemplates.find(name); it != batchTemplates.end()) {
    const FileState& f = files[it->second];
    if (!f.roots.empty()) {
      *file = it->second;
      return f.roots.front();
    }
  }
  if (auto* reg = world.FindService<TemplateRegistry>())
    if (GameObject* g = reg->Find(name)) return g;
  // Templates made in code live in the template scene too.
  for (Transform* t : world.TemplateScene()->roots())
    if (t->gameObject()->name() == name) return t->gameObject();
  return nullptr;
}

Asset* LoadContext::FindAsset(std::string_view id, size_t* file) const {
  *file = NO_FILE;
  if (auto it = batchAssets.find(id); it != batchAssets.end()) {
    *file = it->second.second;
    return it->second.first;
  }
  if (auto* db = world.FindService<AssetDatabase>()) return db->Find(id);
  return nullptr;
}

namespace {
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    out.push_back(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return out;
}

LoadContext::NameIndex Sorted(LoadContext::NameIndex v) {
  std::stable_sort(v.begin(), v.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return v;
}
}  // namespace

const LoadContext::NameIndex& LoadContext::ChildIndex(GameObject* parent, size_t file) const {
  if (!parent) {
    auto it = rootIndex_.find(file);
    if (it != rootIndex_.end()) return it->second;
    NameIndex v;
    for (GameObject* g : files[file].roots) v.emplace_back(g->name(), g);
    return rootIndex_.emplace(file, Sorted(std::move(v))).first->second;
  }
  auto it = childIndex_.find(parent);
  if (it != childIndex_.end()) return it->second;
  NameIndex v;
  for (Transform* t : parent->transform()->children()) v.emplace_back(t->gameObject()->name(), t->gameObject());
  return childIndex_.emplace(parent, Sorted(std::move(v))).first->second;
}

GameObject* LoadContext::FindPath(const PendingRef& r, std::string& error) const {
  std::string_view path = r.key;
  std::vector<std::string_view> parts = SplitPath(path);
  bool relative = !parts.empty() && parts.front() == ".";
  if (r.relRoot && !relative) {
    error = "reference '" + r.key + "' in a template must start with './' (a path from the template root)";
    return nullptr;
  }
  if (!r.relRoot && relative) {
    error = "reference '" + r.key + "' starts with './', which only templates use; give the path from the scene root";
    return nullptr;
  }
  for (size_t i = relative ? 1 : 0; i < parts.size(); ++i)
    if (parts[i].empty() || parts[i] == "." || parts[i] == "..") {
      error = "reference '" + r.key + "' is not a path of object names";
      return nullptr;
    }
  GameObject* at = relative ? r.relRoot : nullptr;
  for (size_t i = relative ? 1 : 0; i < parts.size(); ++i) {
    const NameIndex& index = ChildIndex(at, r.file);
    auto lo = std::lower_bound(index.begin(), index.end(), parts[i],
                               [](const auto& e, std::string_view n) { return e.first < n; });
    bool none = lo == index.end() || lo->first != parts[i];
    if (none || (lo + 1 != index.end() && (lo + 1)->first == parts[i])) {
      // Named only on failure: a long load resolves many paths.
      std::string where = at ? "'" + at->name() + "'" : std::string("the scene's roots");
      error = "reference '" + r.key + "': " + (none ? "no object" : "more than one object") + " named '" +
              std::string(parts[i]) + "' in " + where;
      return nullptr;
    }
    at = lo->second;
  }
  return at;
}

bool LoadContext::AssignObject(PendingRef& r, GameObject* go) {
  if (!r.wantComponent.empty()) {
    // Registered types match subclasses too; others (Transform) match by name.
    const TypeInfo* ti = TypeRegistry::Get().Find(r.wantComponent);
    for (const auto& c : go->components()) {
      bool is = ti && ti->isInstance ? ti->isInstance(c.get()) : c->TypeName() == r.wantComponent;
      if (is && r.type->refAssign(r.field, c.get())) return true;
    }
    return false;
  }
  if (r.type->refAssign(r.field, go)) return true;
  // A reference to a component type names its object and takes the first such component.
  for (const auto& c : go->components())
    if (r.type->refAssign(r.field, c.get())) return true;
  return false;
}

bool LoadContext::ResolveOne(PendingRef& r) {
  std::string prefix = r.where.empty() ? "" : r.where + ": ";
  std::string want = !r.wantComponent.empty() ? r.wantComponent : RefTargetName(*r.type);
  size_t owner = NO_FILE;
  switch (r.kind) {
    case PendingRef::Kind::Asset: {
      Asset* a = FindAsset(r.key, &owner);
      if (!a) return Fail(r, prefix + "unknown asset '" + r.key + "'");
      if (!r.type->refAssign(r.field, a))
        return Fail(r, prefix + "asset '" + r.key + "' is a " + std::string(a->TypeName()) + ", not a " + want);
      break;
    }
    case PendingRef::Kind::Template: {
      GameObject* t = FindTemplateObject(r.key, &owner);
      if (!t) return Fail(r, prefix + "unknown template '" + r.key + "'");
      if (!AssignObject(r, t)) return Fail(r, prefix + "template '" + r.key + "' has no " + want + " on its root");
      break;
    }
    case PendingRef::Kind::Path: {
      std::string error;
      GameObject* go = FindPath(r, error);
      if (!go) return Fail(r, prefix + error);
      if (!AssignObject(r, go)) return Fail(r, prefix + "object '" + r.key + "' has no " + want);
      break;
    }
  }
  if (owner != NO_FILE && owner != r.file) files[r.file].dependsOn.insert(owner);
  r.bound = true;
  return true;
}

bool LoadContext::Fail(const PendingRef& r, std::string message) {
  Error(r.file, r.path, std::move(message));
  return false;
}

void LoadContext::Resolve() {
  for (auto& r : refs)
    if (!r.dropped) ResolveOne(r);
  childIndex_.clear();
  rootIndex_.clear();
  listReads.clear();
  // Calls are checked once their targets are bound.
  for (const auto& c : calls) {
    if (c.dropped) continue;
    // A target that did not bind has its own error already.
    if (c.targetRef != NO_FILE && !refs[c.targetRef].bound) continue;
    std::string problem = ValidatePersistentCall(*c.call);
    if (!problem.empty()) Error(c.file, c.path, c.where + ": " + problem);
  }
}

void LoadContext::MarkFailures() {
  for (auto& f : files)
    if (!f.errors.empty()) f.failed = true;
  // A file that copies or points into a failed one cannot stand either.
  bool changed = true;
  while (changed) {
    changed = false;
    for (auto& f : files) {
      if (f.failed) continue;
      for (size_t d : f.dependsOn)
        if (files[d].failed) {
          f.errors.push_back({f.name, "", "uses " + files[d].name + ", which failed to load"});
          f.failed = true;
          changed = true;
          break;
        }
    }
  }
}

void LoadContext::DropFailed() {
  for (auto& f : files) {
    if (!f.failed) continue;
    for (GameObject* g : f.roots) world.DestroyImmediate(g);
    f.roots.clear();
    f.rootActive.clear();
  }
  // Assets after objects: the dropped objects may still point at them.
  for (auto& f : files)
    if (f.failed) f.assets.clear();
}

void LoadContext::Commit() {
  for (auto& f : files) {
    if (f.failed) continue;
    if (f.kind == FileKind::Template && !f.roots.empty()) {
      TemplateRegistry::Entry e;
      e.name = f.templateName;
      e.file = f.name;
      e.resourcePath = f.resourcePath;
      e.root = f.roots.front();
      e.doc = f.doc;
      world.Service<TemplateRegistry>().Add(std::move(e), world);
    }
    if (f.kind == FileKind::Assets) {
      auto& db = world.Service<AssetDatabase>();
      for (auto& a : f.assets) db.Add(std::move(a));
      f.assets.clear();
    }
  }
  for (auto& f : files) {
    if (f.failed) continue;
    for (size_t i = 0; i < f.roots.size(); ++i) f.roots[i]->SetActive(f.rootActive[i]);
    f.roots.clear();
    f.rootActive.clear();
  }
}

LoadResult LoadContext::Result() const {
  LoadResult r;
  for (const auto& f : files) r.errors.insert(r.errors.end(), f.errors.begin(), f.errors.end());
  return r;
}

bool LoadContext::AnyFailed() const {
  for (const auto& f : files)
    if (f.failed) return true;
  return false;
}

}  // namespace nk::scenedata
