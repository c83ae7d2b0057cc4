// The type registry and the text form of field values for the console.
#include "platform/core/reflect.h"

#include <charconv>
#include <cstdio>
#include <sstream>

#include "platform/core/asset.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {

const std::string* EnumInfo::NameOf(int v) const {
  for (const auto& [n, x] : values)
    if (x == v) return &n;
  return nullptr;
}

bool EnumInfo::ValueOf(std::string_view n, int& out) const {
  for (const auto& [name, x] : values)
    if (name == n) {
      out = x;
      return true;
    }
  return false;
}

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}
const PropertyInfo* TypeInfo::FindProperty(std::string_view n) const {
  for (const auto& p : properties)
    if (p.name == n) return &p;
  return nullptr;
}
const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry r;
  return r;
}

void TypeRegistry::Add(std::unique_ptr<TypeInfo> t) { types_.push_back(std::move(t)); }

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  for (const auto& t : types_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::vector<const TypeInfo*> TypeRegistry::All() const {
  std::vector<const TypeInfo*> out;
  for (const auto& t : types_) out.push_back(t.get());
  return out;
}

const TypeInfo* TypeInfoOf(const Component* c) {
  if (!c) return nullptr;
  return TypeRegistry::Get().Find(c->TypeName());
}

namespace FieldText {
namespace {

std::string Num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.9g", v);
  return buf;
}

std::string NumF(float v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
  return buf;
}

bool ParseFloats(std::string_view text, float* out, int n) {
  std::istringstream in{std::string(text)};
  for (int i = 0; i < n; ++i)
    if (!(in >> out[i])) return false;
  std::string rest;
  return !(in >> rest);
}

std::string ObjectText(Object* o) {
  if (!o) return "null";
  if (auto* a = dynamic_cast<Asset*>(o)) return "asset:" + a->id();
  if (auto* g = dynamic_cast<GameObject*>(o)) return g->Path();
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->Path();
  return o->name();
}

}  // namespace

std::string Format(const FieldType& t, const void* v) {
  switch (t.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(v) ? "true" : "false";
    case FieldKind::Int: return std::to_string(*static_cast<const int*>(v));
    case FieldKind::Float: return NumF(*static_cast<const float*>(v));
    case FieldKind::Double: return Num(*static_cast<const double*>(v));
    case FieldKind::String: return *static_cast<const std::string*>(v);
    case FieldKind::Vector2: {
      auto& x = *static_cast<const Vector2*>(v);
      return NumF(x.x) + " " + NumF(x.y);
    }
    case FieldKind::Vector3: {
      auto& x = *static_cast<const Vector3*>(v);
      return NumF(x.x) + " " + NumF(x.y) + " " + NumF(x.z);
    }
    case FieldKind::Vector4: {
      auto& x = *static_cast<const Vector4*>(v);
      return NumF(x.x) + " " + NumF(x.y) + " " + NumF(x.z) + " " + NumF(x.w);
    }
    case FieldKind::Quaternion: {
      auto& q = *static_cast<const Quaternion*>(v);
      return NumF(q.x) + " " + NumF(q.y) + " " + NumF(q.z) + " " + NumF(q.w);
    }
    case FieldKind::Color: {
      auto& c = *static_cast<const Color*>(v);
      return NumF(c.r) + " " + NumF(c.g) + " " + NumF(c.b) + " " + NumF(c.a);
    }
    case FieldKind::Enum: {
      int x = t.enumGet(v);
      const std::string* n = t.enumInfo->NameOf(x);
      return n ? *n : std::to_string(x);
    }
    case FieldKind::Ref: return ObjectText(t.refGet(v));
    case FieldKind::List: {
      size_t n = t.listSize(v);
      std::string out = "[";
      for (size_t i = 0; i < n; ++i) {
        if (i) out += ", ";
        out += Format(*t.element, t.listAt(const_cast<void*>(v), i));
      }
      return out + "]";
    }
    case FieldKind::Struct: {
      std::string out = "{";
      bool first = true;
      for (const auto& f : t.structInfo->fields) {
        if (!first) out += ", ";
        first = false;
        out += f.name + ": " + Format(*f.type, f.address(const_cast<void*>(v)));
      }
      return out + "}";
    }
  }
  return {};
}

bool Parse(const FieldType& t, void* v, std::string_view text, std::string* error) {
  auto fail = [&](const std::string& msg) {
    if (error) *error = msg;
    return false;
  };
  switch (t.kind) {
    case FieldKind::Bool:
      if (text == "true" || text == "1") *static_cast<bool*>(v) = true;
      else if (text == "false" || text == "0") *static_cast<bool*>(v) = false;
      else return fail("expected true or false");
      return true;
    case FieldKind::Int: {
      int x = 0;
      auto r = std::from_chars(text.data(), text.data() + text.size(), x);
      if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return fail("expected a whole number");
      *static_cast<int*>(v) = x;
      return true;
    }
    case FieldKind::Float:
    case FieldKind::Double: {
      float x = 0;
      if (!ParseFloats(text, &x, 1)) return fail("expected a number");
      if (t.kind == FieldKind::Float) *static_cast<float*>(v) = x;
      else *static_cast<double*>(v) = x;
      return true;
    }
    case FieldKind::String: *static_cast<std::string*>(v) = std::string(text); return true;
    case FieldKind::Vector2: {
      float f[2];
      if (!ParseFloats(text, f, 2)) return fail("expected two numbers");
      *static_cast<Vector2*>(v) = {f[0], f[1]};
      return true;
    }
    case FieldKind::Vector3: {
      float f[3];
      if (!ParseFloats(text, f, 3)) return fail("expected three numbers");
      *static_cast<Vector3*>(v) = {f[0], f[1], f[2]};
      return true;
    }
    case FieldKind::Vector4:
    case FieldKind::Quaternion:
    case FieldKind::Color: {
      float f[4];
      if (!ParseFloats(text, f, 4)) return fail("expected four numbers");
      if (t.kind == FieldKind::Vector4) *static_cast<Vector4*>(v) = {f[0], f[1], f[2], f[3]};
      else if (t.kind == FieldKind::Quaternion) *static_cast<Quaternion*>(v) = Quaternion(f[3], f[0], f[1], f[2]);
      else *static_cast<Color*>(v) = {f[0], f[1], f[2], f[3]};
      return true;
    }
    case FieldKind::Enum: {
      int x = 0;
      if (t.enumInfo->ValueOf(text, x)) {
        t.enumSet(v, x);
        return true;
      }
      auto r = std::from_chars(text.data(), text.data() + text.size(), x);
      if (r.ec == std::errc() && r.ptr == text.data() + text.size() && t.enumInfo->NameOf(x)) {
        t.enumSet(v, x);
        return true;
      }
      return fail("not a value of " + t.enumInfo->name);
    }
    case FieldKind::Ref: {
      if (text == "null") return t.refAssign(v, nullptr);
      World* w = World::CurrentOrNull();
      if (!w) return fail("no world");
      Object* target = nullptr;
      if (text.substr(0, 6) == "asset:") {
        if (auto* db = w->FindService<AssetDatabase>()) target = db->Find(text.substr(6));
      } else {
        target = w->FindByPath(text);
        if (auto* go = dynamic_cast<GameObject*>(target); go && t.typeName != "GameObject") {
          Object* match = nullptr;
          for (const auto& c : go->components())
            if (t.refAssign(v, c.get())) {
              match = c.get();
              break;
            }
          if (match) return true;
        }
      }
      if (!target) return fail("no object at " + std::string(text));
      if (!t.refAssign(v, target)) return fail("object is not a " + t.typeName);
      return true;
    }
    case FieldKind::List:
    case FieldKind::Struct: return fail("lists and records are set from data files");
  }
  return fail("unknown field kind");
}

}  // namespace FieldText
}  // namespace nk
