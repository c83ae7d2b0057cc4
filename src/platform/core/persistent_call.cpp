// Resolving and running persistent calls through the method tables.
#include "platform/core/persistent_call.h"

#include "platform/core/log.h"

namespace nk {

void PersistentCall::Reflect(TypeBuilder<PersistentCall>& t) {
  t.Field("target", &PersistentCall::target);
  t.Field("method", &PersistentCall::method);
  t.Default("argKind", &PersistentCall::argKind);
  t.Default("boolArg", &PersistentCall::boolArg);
  t.Default("intArg", &PersistentCall::intArg);
  t.Default("floatArg", &PersistentCall::floatArg);
  t.Default("stringArg", &PersistentCall::stringArg);
  t.Default("objectArg", &PersistentCall::objectArg);
}

namespace {

struct Resolved {
  void* self = nullptr;
  const MethodInfo* method = nullptr;
  bool setActive = false;
  std::string error;
};

Resolved Resolve(const PersistentCall& call) {
  Resolved r;
  GameObject* go = call.target.Get();
  if (!go) {
    r.error = "persistent call " + call.method + " has no target";
    return r;
  }
  size_t dot = call.method.rfind('.');
  if (dot == std::string::npos) {
    r.error = "persistent call method '" + call.method + "' is not Type.Method";
    return r;
  }
  std::string typeName = call.method.substr(0, dot);
  std::string methodName = call.method.substr(dot + 1);
  if (typeName == "GameObject") {
    if (methodName == "SetActive") {
      r.setActive = true;
      r.self = go;
      return r;
    }
    r.error = "GameObject has no callable method " + methodName;
    return r;
  }
  const TypeInfo* ti = TypeRegistry::Get().Find(typeName);
  if (!ti || !ti->isInstance) {
    r.error = "unknown component type " + typeName + " in persistent call";
    return r;
  }
  const MethodInfo* m = ti->FindMethod(methodName);
  if (!m) {
    r.error = typeName + " has no registered method " + methodName;
    return r;
  }
  for (const auto& c : go->components())
    if (ti->isInstance(c.get())) {
      r.self = ti->fromComponent(c.get());
      r.method = m;
      return r;
    }
  r.error = "object " + go->Path() + " has no " + typeName;
  return r;
}

MethodArg StaticArg(const PersistentCall& c) {
  MethodArg a;
  switch (c.argKind) {
    case CallArgKind::None:
    case CallArgKind::Dynamic: break;
    case CallArgKind::Bool: a.kind = MethodArg::Kind::Bool; a.b = c.boolArg; break;
    case CallArgKind::Int: a.kind = MethodArg::Kind::Int; a.i = c.intArg; break;
    case CallArgKind::Float: a.kind = MethodArg::Kind::Float; a.f = c.floatArg; break;
    case CallArgKind::String: a.kind = MethodArg::Kind::String; a.s = c.stringArg; break;
    case CallArgKind::Object: a.kind = MethodArg::Kind::Object; a.o = c.objectArg.Get(); break;
  }
  return a;
}

}  // namespace

std::string ValidatePersistentCall(const PersistentCall& call) { return Resolve(call).error; }

bool InvokePersistentCall(const PersistentCall& call, const MethodArg* dynamic) {
  Resolved r = Resolve(call);
  if (!r.error.empty()) {
    Log::Warning("events", r.error);
    return false;
  }
  MethodArg arg = (call.argKind == CallArgKind::Dynamic && dynamic) ? *dynamic : StaticArg(call);
  if (r.setActive) {
    static_cast<GameObject*>(r.self)->SetActive(arg.kind == MethodArg::Kind::Bool ? arg.b : true);
    return true;
  }
  r.method->invoke(r.self, arg);
  return true;
}

}  // namespace nk
