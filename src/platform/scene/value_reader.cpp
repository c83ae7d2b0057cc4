// JSON values into fields, by field kind.
#include "platform/scene/value_reader.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/core/layers.h"
#include "platform/math/math.h"

namespace nk::scenedata {

void ValueScope::Error(const std::string& where, const std::string& message) const {
  ctx->Error(file, path, (where.empty() ? "" : where + ": ") + message + note);
}

namespace {

// Records in lists in records ...: deeper than this is a data mistake, not a design.
constexpr int MAX_VALUE_DEPTH = 40;

bool ReadFloat(const ValueScope& s, const Json& v, double& out, const std::string& where, bool narrow) {
  if (!v.is_number()) {
    s.Error(where, "expected a number, got " + Describe(v));
    return false;
  }
  out = v.get<double>();
  if (!std::isfinite(out) || (narrow && std::fabs(out) > std::numeric_limits<float>::max())) {
    s.Error(where, "number out of range");
    return false;
  }
  return true;
}

bool ReadInt(const ValueScope& s, const Json& v, int& out, const std::string& where) {
  if (v.is_number_unsigned()) {
    uint64_t u = v.get<uint64_t>();
    if (u > static_cast<uint64_t>(INT_MAX)) {
      s.Error(where, "whole number out of range");
      return false;
    }
    out = static_cast<int>(u);
    return true;
  }
  if (v.is_number_integer()) {
    int64_t i = v.get<int64_t>();
    if (i < INT_MIN || i > INT_MAX) {
      s.Error(where, "whole number out of range");
      return false;
    }
    out = static_cast<int>(i);
    return true;
  }
  // Layer masks and layer numbers by name.
  if (v.is_object() && v.size() == 1 && v.contains("layers") && v["layers"].is_array()) {
    uint32_t mask = 0;
    bool good = true;
    for (const auto& n : v["layers"]) {
      int l = n.is_string() ? Layers::NameToLayer(n.get<std::string>()) : -1;
      if (l < 0) {
        s.Error(where, n.is_string() ? "unknown layer '" + n.get<std::string>() + "'" : "layer names are strings");
        good = false;
        continue;
      }
      mask |= 1u << l;
    }
    out = static_cast<int>(mask);
    return good;
  }
  if (v.is_object() && v.size() == 1 && v.contains("layer") && v["layer"].is_string()) {
    int l = Layers::NameToLayer(v["layer"].get<std::string>());
    if (l < 0) {
      s.Error(where, "unknown layer '" + v["layer"].get<std::string>() + "'");
      return false;
    }
    out = l;
    return true;
  }
  // A number with an exponent or a fraction is read as a float: say "out of range" when that is
  // what is wrong with it (1e20, 1e999).
  if (v.is_number_float()) {
    double d = v.get<double>();
    if (!std::isfinite(d) || d < static_cast<double>(INT_MIN) || d > static_cast<double>(INT_MAX)) {
      s.Error(where, "whole number out of range");
      return false;
    }
  }
  s.Error(where, "expected a whole number (or {\"layers\": [...]} / {\"layer\": name}), got " + Describe(v));
  return false;
}

bool ReadFloats(const ValueScope& s, const Json& v, float* out, size_t n, const std::string& where) {
  if (!v.is_array() || v.size() != n) {
    s.Error(where, "expected a list of " + std::to_string(n) + " numbers, got " + Describe(v) +
                       (v.is_array() ? " of " + std::to_string(v.size()) : ""));
    return false;
  }
  for (size_t i = 0; i < n; ++i) {
    double d = 0;
    if (!ReadFloat(s, v[i], d, where + "[" + std::to_string(i) + "]", true)) return false;
    out[i] = static_cast<float>(d);
  }
  return true;
}

void ReadQuaternion(const ValueScope& s, const Json& v, Quaternion& q, const std::string& where) {
  // Three numbers are Euler degrees in the scene's order; four are x, y, z, w.
  float f[4] = {0, 0, 0, 0};
  if (v.is_array() && v.size() == 4) {
    if (!ReadFloats(s, v, f, 4, where)) return;
    Quaternion r(f[3], f[0], f[1], f[2]);
    float len = glm::length(r);
    if (!(len > 1e-6f) || !std::isfinite(len)) return s.Error(where, "a rotation [x, y, z, w] cannot be zero");
    q = r / len;
    return;
  }
  if (!v.is_array() || v.size() != 3)
    return s.Error(where, "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w], got " + Describe(v));
  if (ReadFloats(s, v, f, 3, where)) q = math::Euler(f[0], f[1], f[2]);
}

void ReadColor(const ValueScope& s, const Json& v, Color& c, const std::string& where) {
  if (v.is_string()) {
    if (!ParseHtmlColor(v.get<std::string>(), c))
      s.Error(where, "colour '" + v.get<std::string>() + "' is not #RRGGBB or #RRGGBBAA");
    return;
  }
  float f[4] = {0, 0, 0, 1};
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    return s.Error(where, "expected a colour [r, g, b, a] or \"#RRGGBB[AA]\", got " + Describe(v));
  if (ReadFloats(s, v, f, v.size(), where)) c = Color(f[0], f[1], f[2], f[3]);
}

void ReadEnum(const ValueScope& s, const FieldType& t, void* addr, const Json& v, const std::string& where) {
  int value = 0;
  if (v.is_string() && t.enumInfo->ValueOf(v.get<std::string>(), value)) {
    t.enumSet(addr, value);
    return;
  }
  std::string names;
  for (const auto& [n, x] : t.enumInfo->values) names += (names.empty() ? "" : ", ") + n;
  s.Error(where, "expected one of the " + t.enumInfo->name + " names (" + names + "), got " +
                     (v.is_string() ? "'" + v.get<std::string>() + "'" : Describe(v)));
}

// Notes a reference to bind later; returns its index in the pending list, or NO_FILE.
size_t ReadRef(const ValueScope& s, const FieldType& t, void* addr, const Json& v, const std::string& where,
               const std::string& wantComponent) {
  if (v.is_null()) {
    t.refAssign(addr, nullptr);
    return NO_FILE;
  }
  static const char* FORMS = "a reference is null, {\"ref\": path}, {\"asset\": id} or {\"template\": name}";
  if (!v.is_object() || v.size() != 1 || !v.begin().value().is_string()) {
    s.Error(where, std::string(FORMS) + ", got " + Describe(v));
    return NO_FILE;
  }
  const std::string& key = v.begin().key();
  PendingRef r;
  if (key == "ref") r.kind = PendingRef::Kind::Path;
  else if (key == "asset") r.kind = PendingRef::Kind::Asset;
  else if (key == "template") r.kind = PendingRef::Kind::Template;
  else {
    s.Error(where, std::string(FORMS) + ", got the key '" + key + "'");
    return NO_FILE;
  }
  if (r.kind == PendingRef::Kind::Path && !s.objectRefs) {
    s.Error(where, "assets refer to assets and templates only, not to objects by path");
    return NO_FILE;
  }
  r.type = &t;
  r.field = addr;
  r.key = v.begin().value().get<std::string>();
  r.relRoot = s.relRoot;
  r.wantComponent = wantComponent;
  r.file = s.file;
  r.path = s.path;
  r.where = where + s.note;
  s.ctx->refs.push_back(std::move(r));
  return s.ctx->refs.size() - 1;
}

const char* ArgKindName(MethodArg::Kind k) {
  switch (k) {
    case MethodArg::Kind::Bool: return "bool";
    case MethodArg::Kind::Int: return "whole-number";
    case MethodArg::Kind::Float: return "number";
    case MethodArg::Kind::String: return "text";
    case MethodArg::Kind::Object: return "object";
    case MethodArg::Kind::None: break;
  }
  return "no";
}

// {"target": {"ref": ...}, "method": "Type.Method", "arg": value} or "dynamic": true.
void ReadCall(const ValueScope& s, PersistentCall& call, const Json& v, const std::string& where, int depth) {
  if (!v.is_object())
    return s.Error(where, "a persistent call is {\"target\": ..., \"method\": \"Type.Method\", \"arg\": ...}, got " +
                              Describe(v));
  for (const auto& [k, val] : v.items())
    if (k != "target" && k != "method" && k != "arg" && k != "dynamic" && k != "comment")
      s.Error(where, "unknown key '" + k + "' in a persistent call (target, method, arg, dynamic)");
  if (!v.contains("target")) return s.Error(where, "missing field 'target'");
  if (!v.contains("method") || !v["method"].is_string()) return s.Error(where, "missing text field 'method'");
  size_t before = s.ctx->refs.size();
  ReadValue(s, FieldTypeOf<Ref<GameObject>>(), &call.target, v["target"], where + ".target", depth + 1);
  size_t targetRef = s.ctx->refs.size() > before ? before : NO_FILE;
  call.method = v["method"].get<std::string>();

  size_t dot = call.method.rfind('.');
  std::string typeName = dot == std::string::npos ? "" : call.method.substr(0, dot);
  std::string methodName = dot == std::string::npos ? call.method : call.method.substr(dot + 1);
  MethodArg::Kind kind = MethodArg::Kind::None;
  std::string argType;
  if (typeName == "GameObject" && methodName == "SetActive") {
    kind = MethodArg::Kind::Bool;
  } else {
    const TypeInfo* ti = TypeRegistry::Get().Find(typeName);
    if (dot == std::string::npos) return s.Error(where, "method '" + call.method + "' is not Type.Method");
    if (!ti || !ti->isInstance)
      return s.Error(where, "unknown component type '" + typeName + "' in '" + call.method + "'");
    const MethodInfo* m = ti->FindMethod(methodName);
    if (!m) {
      std::string names;
      for (const auto& x : ti->methods) names += (names.empty() ? "" : ", ") + x.name;
      return s.Error(where, typeName + " has no registered method '" + methodName + "' (it has: " +
                                (names.empty() ? "none" : names) + ")");
    }
    kind = m->argKind;
    argType = m->argTypeName;
  }

  bool dynamic = false;
  if (v.contains("dynamic")) {
    if (!v["dynamic"].is_boolean()) return s.Error(where + ".dynamic", "expected a bool");
    dynamic = v["dynamic"].get<bool>();
  }
  bool hasArg = v.contains("arg");
  bool good = true;
  if (dynamic) {
    if (kind == MethodArg::Kind::None) return s.Error(where, call.method + " takes no argument to pass the event's on");
    if (hasArg) return s.Error(where, "give either \"arg\" or \"dynamic\", not both");
    call.argKind = CallArgKind::Dynamic;
  } else if (kind == MethodArg::Kind::None) {
    if (hasArg) return s.Error(where, call.method + " takes no argument");
    call.argKind = CallArgKind::None;
  } else if (!hasArg) {
    return s.Error(where, call.method + " takes a " + ArgKindName(kind) + " argument: give \"arg\"");
  } else {
    const Json& a = v["arg"];
    std::string at = where + ".arg";
    switch (kind) {
      case MethodArg::Kind::Bool:
        if (!a.is_boolean()) return s.Error(at, "expected a bool, got " + Describe(a));
        call.argKind = CallArgKind::Bool;
        call.boolArg = a.get<bool>();
        break;
      case MethodArg::Kind::Int:
        good = ReadInt(s, a, call.intArg, at);
        call.argKind = CallArgKind::Int;
        break;
      case MethodArg::Kind::Float: {
        double d = 0;
        good = ReadFloat(s, a, d, at, true);
        call.floatArg = static_cast<float>(d);
        call.argKind = CallArgKind::Float;
        break;
      }
      case MethodArg::Kind::String:
        if (!a.is_string()) return s.Error(at, "expected a string, got " + Describe(a));
        call.argKind = CallArgKind::String;
        call.stringArg = a.get<std::string>();
        break;
      case MethodArg::Kind::Object: {
        // An argument of a component type is that component on the named object.
        const TypeInfo* ti = argType.empty() ? nullptr : TypeRegistry::Get().Find(argType);
        bool isComponent = argType == "Transform" || (ti && ti->isInstance);
        ReadRef(s, FieldTypeOf<Ref<Object>>(), &call.objectArg, a, at, isComponent ? argType : std::string());
        call.argKind = CallArgKind::Object;
        break;
      }
      case MethodArg::Kind::None: break;
    }
  }
  if (good) s.ctx->calls.push_back({&call, targetRef, s.file, s.path, where + s.note});
}

}  // namespace

void ReadValue(const ValueScope& s, const FieldType& t, void* addr, const Json& v, const std::string& where,
               int depth) {
  if (depth > MAX_VALUE_DEPTH) return s.Error(where, "values nested too deeply");
  switch (t.kind) {
    case FieldKind::Bool:
      if (!v.is_boolean()) return s.Error(where, "expected a bool, got " + Describe(v));
      *static_cast<bool*>(addr) = v.get<bool>();
      return;
    case FieldKind::Int: {
      int i = 0;
      if (ReadInt(s, v, i, where)) *static_cast<int*>(addr) = i;
      return;
    }
    case FieldKind::Float: {
      double d = 0;
      if (ReadFloat(s, v, d, where, true)) *static_cast<float*>(addr) = static_cast<float>(d);
      return;
    }
    case FieldKind::Double: {
      double d = 0;
      if (ReadFloat(s, v, d, where, false)) *static_cast<double*>(addr) = d;
      return;
    }
    case FieldKind::String:
      if (!v.is_string()) return s.Error(where, "expected a string, got " + Describe(v));
      *static_cast<std::string*>(addr) = v.get<std::string>();
      return;
    case FieldKind::Vector2: {
      float f[2];
      if (ReadFloats(s, v, f, 2, where)) *static_cast<Vector2*>(addr) = Vector2(f[0], f[1]);
      return;
    }
    case FieldKind::Vector3: {
      float f[3];
      if (ReadFloats(s, v, f, 3, where)) *static_cast<Vector3*>(addr) = Vector3(f[0], f[1], f[2]);
      return;
    }
    case FieldKind::Vector4: {
      float f[4];
      if (ReadFloats(s, v, f, 4, where)) *static_cast<Vector4*>(addr) = Vector4(f[0], f[1], f[2], f[3]);
      return;
    }
    case FieldKind::Quaternion: return ReadQuaternion(s, v, *static_cast<Quaternion*>(addr), where);
    case FieldKind::Color: return ReadColor(s, v, *static_cast<Color*>(addr), where);
    case FieldKind::Enum: return ReadEnum(s, t, addr, v, where);
    case FieldKind::Ref: ReadRef(s, t, addr, v, where, {}); return;
    case FieldKind::List: {
      if (!v.is_array()) return s.Error(where, "expected a list, got " + Describe(v));
      // Sized once, so the addresses noted for references stay valid while it is read; a list
      // read before (an override) lets go of what was noted into its old entries first.
      LoadContext& ctx = *s.ctx;
      if (auto it = ctx.listReads.find(addr); it != ctx.listReads.end()) {
        for (size_t i = it->second.refsFrom; i < it->second.refsTo; ++i) ctx.refs[i].dropped = true;
        for (size_t i = it->second.callsFrom; i < it->second.callsTo; ++i) ctx.calls[i].dropped = true;
      }
      ListRead read{ctx.refs.size(), 0, ctx.calls.size(), 0};
      t.listResize(addr, v.size());
      for (size_t i = 0; i < v.size(); ++i)
        ReadValue(s, *t.element, t.listAt(addr, i), v[i], where + "[" + std::to_string(i) + "]", depth + 1);
      read.refsTo = ctx.refs.size();
      read.callsTo = ctx.calls.size();
      ctx.listReads[addr] = read;
      return;
    }
    case FieldKind::Struct: {
      const TypeInfo& si = *t.structInfo;
      if (si.name == "PersistentCall") return ReadCall(s, *static_cast<PersistentCall*>(addr), v, where, depth);
      if (si.name == "SceneEvent" && v.is_array()) {
        // The short form of an event: just its list of calls.
        if (const FieldInfo* calls = si.FindField("calls"))
          return ReadValue(s, *calls->type, calls->address(addr), v, where, depth + 1);
      }
      if (!v.is_object()) return s.Error(where, "expected a " + si.name + " record (an object), got " + Describe(v));
      return ReadFields(s, si, addr, v, where, {}, false, depth + 1);
    }
  }
}

void ReadFields(const ValueScope& s, const TypeInfo& ti, void* self, const Json& obj, const std::string& where,
                std::initializer_list<std::string_view> reserved, bool partial, int depth) {
  if (!obj.is_object()) return s.Error(where, "expected an object, got " + Describe(obj));
  auto isReserved = [&](std::string_view k) {
    for (auto r : reserved)
      if (r == k) return true;
    return false;
  };
  // A field named like a reserved key ("type" of a Light) is written inside "fields".
  const Json* escaped = nullptr;
  bool fieldsKey = reserved.size() > 0 && obj.contains("fields") && !ti.FindField("fields");
  if (fieldsKey) {
    escaped = &obj["fields"];
    if (!escaped->is_object()) {
      s.Error(where + ".fields", "expected an object of fields, got " + Describe(*escaped));
      escaped = nullptr;
    }
  }
  auto readKey = [&](const std::string& k, const Json& val) {
    const FieldInfo* fi = ti.FindField(k);
    if (!fi) {
      std::string names;
      for (const auto& f : ti.fields) names += (names.empty() ? "" : ", ") + f.name;
      return s.Error(where, "unknown field '" + k + "' (" + ti.name + " has: " + (names.empty() ? "no fields" : names) +
                                ")");
    }
    ReadValue(s, *fi->type, fi->address(self), val, where + "." + k, depth);
  };
  for (const auto& [k, val] : obj.items()) {
    if (isReserved(k) || (fieldsKey && k == "fields")) continue;
    readKey(k, val);
  }
  if (escaped)
    for (const auto& [k, val] : escaped->items()) {
      if (obj.contains(k) && !isReserved(k)) s.Error(where + "." + k, "given twice (also inside \"fields\")");
      else readKey(k, val);
    }
  if (partial) return;
  for (const auto& f : ti.fields) {
    bool given = (obj.contains(f.name) && !isReserved(f.name)) || (escaped && escaped->contains(f.name));
    if (!f.hasDefault && !given) s.Error(where + "." + f.name, "missing field (it has no default)");
  }
}

}  // namespace nk::scenedata
