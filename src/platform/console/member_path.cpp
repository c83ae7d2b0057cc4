// Resolution of PATH.member against the named instances, the scene and the type tables.
#include "platform/console/member_path.h"

#include <cstdio>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace nk {
namespace {

struct Parsed {
  std::string path;
  std::vector<std::string> members;
  bool ok = false;
  std::string error;
};

Parsed Parse(std::string_view t) {
  Parsed p;
  std::string_view rest;
  if (!t.empty() && t[0] == '"') {
    size_t close = t.find('"', 1);
    if (close == std::string_view::npos) {
      p.error = "unclosed quote in " + std::string(t);
      return p;
    }
    p.path = std::string(t.substr(1, close - 1));
    rest = t.substr(close + 1);
    if (rest.empty() || rest[0] != '.') {
      p.error = "expected PATH.member, got " + std::string(t);
      return p;
    }
    rest.remove_prefix(1);
  } else {
    size_t dot = t.find('.');
    if (dot == std::string_view::npos) {
      p.error = "expected PATH.member, got " + std::string(t);
      return p;
    }
    p.path = std::string(t.substr(0, dot));
    rest = t.substr(dot + 1);
  }
  while (!rest.empty()) {
    size_t dot = rest.find('.');
    p.members.emplace_back(rest.substr(0, dot));
    if (dot == std::string_view::npos) break;
    rest.remove_prefix(dot + 1);
  }
  if (p.members.empty() || p.members.size() > 2 || p.members.back().empty()) {
    p.error = "expected PATH.member or PATH.Type.member, got " + std::string(t);
    return p;
  }
  p.ok = true;
  return p;
}

// A member found on a component: its object pointer and type table.
struct Target {
  Component* component = nullptr;
  GameObject* object = nullptr;  // the object itself when the member is a built-in
  const TypeInfo* type = nullptr;
  void* self = nullptr;
  const FieldInfo* field = nullptr;
  const PropertyInfo* property = nullptr;
  const MethodInfo* method = nullptr;
  bool enabledFlag = false;
};

bool FindOnComponent(Component* c, const std::string& member, Target& out, const std::string* typeFilter) {
  // The most-derived type's table first, then those of registered bases it is an instance of.
  std::vector<const TypeInfo*> types;
  if (const TypeInfo* own = TypeInfoOf(c)) types.push_back(own);
  for (const TypeInfo* ti : TypeRegistry::Get().All()) types.push_back(ti);
  for (const TypeInfo* ti : types) {
    if (!ti->isInstance || !ti->isInstance(c)) continue;
    if (typeFilter && ti->name != *typeFilter) continue;
    const FieldInfo* f = ti->FindField(member);
    const PropertyInfo* pr = f ? nullptr : ti->FindProperty(member);
    const MethodInfo* m = (f || pr) ? nullptr : ti->FindMethod(member);
    if (!f && !pr && !m) continue;
    out.component = c;
    out.type = ti;
    out.self = ti->fromComponent(c);
    out.field = f;
    out.property = pr;
    out.method = m;
    return true;
  }
  if (member == "enabled" && (!typeFilter || c->TypeName() == *typeFilter)) {
    out.component = c;
    out.enabledFlag = true;
    return true;
  }
  return false;
}

bool Resolve(World& w, std::string_view token, Target& out, std::string& error) {
  Parsed p = Parse(token);
  if (!p.ok) {
    error = p.error;
    return false;
  }
  const std::string& member = p.members.back();
  const std::string* typeFilter = p.members.size() == 2 ? &p.members[0] : nullptr;
  if (Component* inst = w.FindNamedInstance(p.path)) {
    if (FindOnComponent(inst, member, out, typeFilter)) return true;
    error = p.path + " has no member " + member;
    return false;
  }
  GameObject* go = w.FindByPath(p.path);
  if (!go) {
    error = "no instance or object '" + p.path + "'";
    return false;
  }
  if (!typeFilter && (member == "active" || member == "position" || member == "rotation" || member == "layer" ||
                      member == "tag" || member == "name")) {
    out.object = go;
    return true;
  }
  for (const auto& c : go->components())
    if (FindOnComponent(c.get(), member, out, typeFilter)) return true;
  error = "object '" + p.path + "' has no member " + (typeFilter ? *typeFilter + "." : std::string()) + member;
  return false;
}

std::string Num(float v) {
  char b[48];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

bool GetBuiltin(GameObject* go, const std::string& member, std::string& value) {
  Transform* t = go->transform();
  if (member == "active") value = go->activeSelf() ? "true" : "false";
  else if (member == "name") value = go->name();
  else if (member == "tag") value = go->tag();
  else if (member == "layer") value = Layers::LayerToName(go->layer()).empty() ? std::to_string(go->layer()) : Layers::LayerToName(go->layer());
  else if (member == "position") {
    Vector3 p = t->position();
    value = Num(p.x) + " " + Num(p.y) + " " + Num(p.z);
  } else if (member == "rotation") {
    Vector3 e = t->eulerAngles();
    value = Num(e.x) + " " + Num(e.y) + " " + Num(e.z);
  } else return false;
  return true;
}

bool SetBuiltin(GameObject* go, const std::string& member, const std::string& text, std::string& error) {
  if (member == "active") {
    bool v = false;
    if (!FieldText::Parse(FieldTypeOf<bool>(), &v, text, &error)) return false;
    go->SetActive(v);
  } else if (member == "name") go->SetName(text);
  else if (member == "tag") go->SetTag(text);
  else if (member == "layer") {
    int l = Layers::NameToLayer(text);
    if (l < 0 && !FieldText::Parse(FieldTypeOf<int>(), &l, text, &error)) return false;
    if (l < 0 || l > 31) {
      error = "no layer " + text;
      return false;
    }
    go->SetLayer(l);
  } else if (member == "position" || member == "rotation") {
    Vector3 v;
    if (!FieldText::Parse(FieldTypeOf<Vector3>(), &v, text, &error)) return false;
    if (member == "position") go->transform()->SetPosition(v);
    else go->transform()->SetEulerAngles(v);
  } else {
    error = "unknown member " + member;
    return false;
  }
  return true;
}

std::string LastMember(std::string_view token) {
  Parsed p = Parse(token);
  return p.ok ? p.members.back() : std::string();
}

}  // namespace

std::string MemberPathText(std::string_view token) {
  std::string out;
  for (char c : token)
    if (c != '"') out.push_back(c);
  return out;
}

bool GetMember(World& w, std::string_view token, std::string& value, std::string& error) {
  Target t;
  if (!Resolve(w, token, t, error)) return false;
  if (t.object) return GetBuiltin(t.object, LastMember(token), value);
  if (t.enabledFlag) {
    value = t.component->enabled() ? "true" : "false";
    return true;
  }
  if (t.field) {
    value = FieldText::Format(*t.field->type, t.field->address(t.self));
    return true;
  }
  if (t.property) {
    auto v = t.property->makeValue();
    t.property->get(t.self, v.get());
    value = FieldText::Format(*t.property->type, v.get());
    return true;
  }
  error = MemberPathText(token) + " is a method; use call";
  return false;
}

bool SetMember(World& w, std::string_view token, const std::string& text, std::string& error) {
  Target t;
  if (!Resolve(w, token, t, error)) return false;
  if (t.object) return SetBuiltin(t.object, LastMember(token), text, error);
  if (t.enabledFlag) {
    bool v = false;
    if (!FieldText::Parse(FieldTypeOf<bool>(), &v, text, &error)) return false;
    t.component->SetEnabled(v);
    return true;
  }
  if (t.field) return FieldText::Parse(*t.field->type, t.field->address(t.self), text, &error);
  if (t.property) {
    if (!t.property->set) {
      error = MemberPathText(token) + " is read only";
      return false;
    }
    auto v = t.property->makeValue();
    if (!FieldText::Parse(*t.property->type, v.get(), text, &error)) return false;
    t.property->set(t.self, v.get());
    return true;
  }
  error = MemberPathText(token) + " is a method; use call";
  return false;
}

bool CallMember(World& w, std::string_view token, const std::string& arg, bool hasArg, std::string& error) {
  Target t;
  if (!Resolve(w, token, t, error)) return false;
  if (!t.method) {
    error = MemberPathText(token) + " is not a method";
    return false;
  }
  MethodArg a;
  a.kind = t.method->argKind;
  if (a.kind != MethodArg::Kind::None && !hasArg) {
    error = MemberPathText(token) + " needs an argument";
    return false;
  }
  switch (a.kind) {
    case MethodArg::Kind::None: break;
    case MethodArg::Kind::Bool:
      if (!FieldText::Parse(FieldTypeOf<bool>(), &a.b, arg, &error)) return false;
      break;
    case MethodArg::Kind::Int:
      if (!FieldText::Parse(FieldTypeOf<int>(), &a.i, arg, &error)) return false;
      break;
    case MethodArg::Kind::Float:
      if (!FieldText::Parse(FieldTypeOf<float>(), &a.f, arg, &error)) return false;
      break;
    case MethodArg::Kind::String: a.s = arg; break;
    case MethodArg::Kind::Object:
      a.o = w.FindByPath(arg);
      if (!a.o && arg != "null") {
        error = "no object at " + arg;
        return false;
      }
      break;
  }
  t.method->invoke(t.self, a);
  return true;
}

}  // namespace nk
