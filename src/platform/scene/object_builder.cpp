// Object trees from JSON nodes.
#include "platform/scene/object_builder.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/core/world.h"

namespace nk::scenedata {

namespace {
// Objects inside objects (template expansions included); far beyond any real scene.
constexpr int MAX_OBJECT_DEPTH = 128;

const std::vector<std::string_view> OBJECT_KEYS = {
    "name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children", "comment"};
const std::vector<std::string_view> INSTANCE_KEYS = {
    "template", "name",       "tag",      "layer",     "active",  "position", "rotation",
    "scale",    "components", "children", "overrides", "comment"};

template <class List>
bool Has(const List& keys, std::string_view k) {
  return std::find(keys.begin(), keys.end(), k) != keys.end();
}

std::string Join(const std::string& parent, const std::string& name) {
  if (name.empty()) return parent;
  return parent.empty() ? name : parent + "/" + name;
}

// Counts the nodes a scene file will build (instances count once), without recursion.
size_t CountNodes(const Json& objects) {
  size_t n = 0;
  std::vector<const Json*> stack{&objects};
  while (!stack.empty()) {
    const Json* list = stack.back();
    stack.pop_back();
    if (!list->is_array()) continue;
    for (const auto& node : *list) {
      ++n;
      if (node.is_object() && node.contains("children")) stack.push_back(&node["children"]);
    }
  }
  return n;
}
}  // namespace

ObjectBuilder::ObjectBuilder(LoadContext& ctx, size_t file, Scene* scene) : ctx_(ctx), file_(file), scene_(scene) {}

void ObjectBuilder::QueueRoots(const Json& objects) {
  ValueScope s{&ctx_, file_, "", nullptr, true, ""};
  if (!objects.is_array()) return s.Error("objects", "expected a list of objects, got " + Describe(objects));
  total_ += CountNodes(objects);
  // A stack: pushed last to first, so objects are built in file order, depth first.
  for (size_t i = objects.size(); i-- > 0;) stack_.push_back({&objects[i], Place{}, s});
}

bool ObjectBuilder::Step(int budget) {
  std::vector<std::string> expanding;
  for (; budget > 0 && !stack_.empty(); --budget) {
    Item it = std::move(stack_.back());
    stack_.pop_back();
    Build(*it.node, it.at, it.scope, expanding, &stack_, {});
    ++built_;
  }
  return stack_.empty();
}

GameObject* ObjectBuilder::BuildTemplateRoot(const Json& node, const std::string& name) {
  ValueScope s{&ctx_, file_, name, nullptr, true, ""};
  if (!node.is_object()) {
    s.Error("", "a template file holds one object, got " + Describe(node));
    return nullptr;
  }
  if (node.contains("name") && (!node["name"].is_string() || node["name"].get<std::string>() != name)) {
    s.Error("name", "a template is named after its file ('" + name + "'); leave out \"name\" or make it match");
    return nullptr;
  }
  std::vector<std::string> expanding{name};
  Place at;
  at.forcedName = name;
  at.startsTemplate = true;
  s.path.clear();
  return Build(node, at, s, expanding, nullptr, {"resource"});
}

GameObject* ObjectBuilder::Create(const std::string& name, GameObject* parent) {
  World& w = ctx_.world;
  if (parent) return w.CreateGameObject(name, parent->transform());
  GameObject* go = w.CreateGameObject(name, nullptr, scene_);
  // Held inactive so nothing wakes before the whole file is built and checked.
  go->SetActive(false);
  ctx_.files[file_].roots.push_back(go);
  ctx_.files[file_].rootActive.push_back(true);
  return go;
}

void ObjectBuilder::SetActiveFlag(GameObject* go, bool active) {
  if (go->transform()->parent()) return go->SetActive(active);
  auto& f = ctx_.files[file_];
  for (size_t i = f.roots.size(); i-- > 0;)
    if (f.roots[i] == go) {
      f.rootActive[i] = active;
      return;
    }
}

void ObjectBuilder::CheckKeys(const Json& node, const ValueScope& s, const std::vector<std::string_view>& allowed,
                              Keys extra, const char* what) {
  for (const auto& [k, v] : node.items())
    if (!Has(allowed, k) && !Has(extra, k)) {
      std::string names;
      for (auto a : allowed) names += (names.empty() ? "" : ", ") + std::string(a);
      s.Error("", "unknown key '" + k + "' in " + what + " (" + names + ")");
    }
}

GameObject* ObjectBuilder::Build(const Json& node, const Place& at, ValueScope scope,
                                 std::vector<std::string>& expanding, std::vector<Item>* queue, Keys extra) {
  scope.path = at.parentPath;
  if (at.depth > MAX_OBJECT_DEPTH) {
    scope.Error("", "objects nested deeper than " + std::to_string(MAX_OBJECT_DEPTH) + " levels");
    return nullptr;
  }
  if (!node.is_object()) {
    scope.Error("", "expected an object, got " + Describe(node));
    return nullptr;
  }
  if (node.contains("template")) return BuildInstance(node, at, scope, expanding, queue, extra);

  std::string name = at.forcedName;
  if (name.empty()) {
    if (node.contains("name") && node["name"].is_string() && !node["name"].get<std::string>().empty()) {
      name = node["name"].get<std::string>();
    } else {
      scope.Error("", "an object needs a \"name\" (a non-empty string)");
      name = "(unnamed)";
    }
  }
  GameObject* go = Create(name, at.parent);
  scope.path = Join(at.parentPath, name);
  if (at.startsTemplate) scope.relRoot = go;
  CheckKeys(node, scope, OBJECT_KEYS, extra, "an object");
  ReadObjectKeys(node, go, scope);
  ReadComponents(node, go, scope);
  BuildChildren(node, go, at, scope, expanding, queue);
  return go;
}

GameObject* ObjectBuilder::BuildInstance(const Json& node, const Place& at, ValueScope scope,
                                         std::vector<std::string>& expanding, std::vector<Item>* queue, Keys extra) {
  if (!node["template"].is_string()) {
    scope.Error("template", "expected a template name, got " + Describe(node["template"]));
    return nullptr;
  }
  std::string tname = node["template"].get<std::string>();
  std::string name = at.forcedName;
  if (name.empty()) name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : tname;
  ValueScope named = scope;
  named.path = Join(at.parentPath, name);
  CheckKeys(node, named, INSTANCE_KEYS, extra, "a template instance");

  TemplateDef def = ctx_.FindTemplateDef(tname);
  if (!def.root) {
    named.Error("template", "unknown template '" + tname + "'");
    return nullptr;
  }
  if (std::find(expanding.begin(), expanding.end(), tname) != expanding.end()) {
    std::string chain;
    for (const auto& e : expanding) chain += e + " > ";
    named.Error("template", "template '" + tname + "' contains itself (" + chain + tname + ")");
    return nullptr;
  }
  if (def.file != NO_FILE && def.file != file_) ctx_.files[file_].dependsOn.insert(def.file);

  // The definition is built in its own context: its "./" paths start at this instance.
  ValueScope inner = scope;
  inner.relRoot = nullptr;
  inner.note = " (from template " + tname + ")";
  Place p = at;
  p.forcedName = name;
  p.startsTemplate = true;
  p.depth = at.depth + 1;
  expanding.push_back(tname);
  GameObject* go = Build(*def.root, p, inner, expanding, nullptr, {"resource"});
  expanding.pop_back();
  if (!go) return nullptr;

  // What the instance itself says is read in the instancing file's context.
  scope.path = named.path;
  if (at.startsTemplate) scope.relRoot = go;
  ReadObjectKeys(node, go, scope);
  ReadComponents(node, go, scope);
  ReadOverrides(node, go, scope);
  BuildChildren(node, go, at, scope, expanding, queue);
  return go;
}

void ObjectBuilder::BuildChildren(const Json& node, GameObject* go, const Place& at, const ValueScope& s,
                                  std::vector<std::string>& expanding, std::vector<Item>* queue) {
  if (!node.contains("children")) return;
  const Json& children = node["children"];
  if (!children.is_array()) return s.Error("children", "expected a list of objects, got " + Describe(children));
  Place p;
  p.parent = go;
  p.parentPath = s.path;
  p.depth = at.depth + 1;
  if (queue) {
    for (size_t i = children.size(); i-- > 0;) queue->push_back({&children[i], p, s});
    return;
  }
  for (const auto& c : children) Build(c, p, s, expanding, nullptr, {});
}

void ObjectBuilder::ReadObjectKeys(const Json& node, GameObject* go, const ValueScope& s) {
  if (node.contains("tag")) {
    const Json& t = node["tag"];
    if (!t.is_string()) s.Error("tag", "expected a tag name, got " + Describe(t));
    else if (!Layers::IsTag(t.get<std::string>()))
      s.Error("tag", "undeclared tag '" + t.get<std::string>() + "' (tags are declared in layers.json)");
    else go->SetTag(t.get<std::string>());
  }
  if (node.contains("layer")) {
    const Json& l = node["layer"];
    int layer = l.is_string() ? Layers::NameToLayer(l.get<std::string>()) : -1;
    if (layer < 0)
      s.Error("layer", l.is_string() ? "unknown layer '" + l.get<std::string>() + "'"
                                     : "expected a layer name, got " + Describe(l));
    else go->SetLayer(layer);
  }
  if (node.contains("active")) {
    if (!node["active"].is_boolean()) s.Error("active", "expected a bool, got " + Describe(node["active"]));
    else SetActiveFlag(go, node["active"].get<bool>());
  }
  Transform* t = go->transform();
  Vector3 v(0);
  auto read = [&](const char* key) {
    size_t before = ctx_.files[file_].errors.size();
    ReadValue(s, FieldTypeOf<Vector3>(), &v, node[key], key, 0);
    return ctx_.files[file_].errors.size() == before;
  };
  if (node.contains("position") && read("position")) t->SetLocalPosition(v);
  if (node.contains("rotation") && read("rotation")) t->SetLocalEulerAngles(v);
  if (node.contains("scale") && read("scale")) t->SetLocalScale(v);
}

void ObjectBuilder::ReadComponents(const Json& node, GameObject* go, const ValueScope& s) {
  if (!node.contains("components")) return;
  const Json& list = node["components"];
  if (!list.is_array()) return s.Error("components", "expected a list of components, got " + Describe(list));
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& c = list[i];
    std::string at = "components[" + std::to_string(i) + "]";
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
      s.Error(at, "a component is {\"type\": \"TypeName\", ...fields}");
      continue;
    }
    std::string type = c["type"].get<std::string>();
    if (type == "Transform") {
      s.Error(at, "every object has its Transform: use position, rotation and scale");
      continue;
    }
    const TypeInfo* ti = TypeRegistry::Get().Find(type);
    if (!ti || !ti->createComponent) {
      s.Error(at, ti && ti->createAsset ? "'" + type + "' is an asset type, not a component"
                                        : "unknown component type '" + type + "'");
      continue;
    }
    Component* comp = go->AddComponent(ti->createComponent());
    ReadFields(s, *ti, ti->fromComponent(comp), c, type, {"type", "enabled", "comment"}, false, 0);
    if (c.contains("enabled")) {
      if (!c["enabled"].is_boolean()) s.Error(type + ".enabled", "expected a bool, got " + Describe(c["enabled"]));
      else comp->SetEnabled(c["enabled"].get<bool>());
    }
  }
}

void ObjectBuilder::ReadOverrides(const Json& node, GameObject* go, const ValueScope& s) {
  if (!node.contains("overrides")) return;
  const Json& ov = node["overrides"];
  if (!ov.is_object())
    return s.Error("overrides", "expected {\"Type\": {fields}, \"Child/Path/Type\": {fields}}, got " + Describe(ov));
  for (const auto& [key, fields] : ov.items()) {
    size_t slash = key.rfind('/');
    std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
    std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
    GameObject* target = go;
    if (!childPath.empty()) {
      Transform* t = go->transform()->Find(childPath);
      if (!t) {
        s.Error("overrides", "the instance has no child '" + childPath + "'");
        continue;
      }
      target = t->gameObject();
    }
    Component* comp = nullptr;
    for (const auto& c : target->components())
      if (c->TypeName() == type) {
        comp = c.get();
        break;
      }
    const TypeInfo* ti = comp ? TypeInfoOf(comp) : nullptr;
    if (!ti || !ti->fromComponent) {
      s.Error("overrides", "'" + Join(s.path, childPath) + "' has no " + type + " to override");
      continue;
    }
    ValueScope at = s;
    at.path = Join(s.path, childPath);
    ReadFields(at, *ti, ti->fromComponent(comp), fields, type, {"enabled", "comment"}, true, 0);
    if (fields.is_object() && fields.contains("enabled")) {
      if (!fields["enabled"].is_boolean()) at.Error(type + ".enabled", "expected a bool");
      else comp->SetEnabled(fields["enabled"].get<bool>());
    }
  }
}

}  // namespace nk::scenedata
