// Persistent calls: button and event wiring written in scene data (target object, a method
// registered by name, an optional argument), and SceneEvent, which holds them beside the
// listeners added in code.
#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace nk {

enum class CallArgKind { None, Bool, Int, Float, String, Object, Dynamic };
NK_DESCRIBE_ENUM(CallArgKind, None, Bool, Int, Float, String, Object, Dynamic)

struct PersistentCall {
  static constexpr std::string_view StaticTypeName() { return "PersistentCall"; }
  Ref<GameObject> target;
  // "Type.Method" of a component on the target, or "GameObject.SetActive".
  std::string method;
  CallArgKind argKind = CallArgKind::None;
  bool boolArg = false;
  int intArg = 0;
  float floatArg = 0;
  std::string stringArg;
  Ref<Object> objectArg;

  static void Reflect(TypeBuilder<PersistentCall>& t);
};

// Runs one call; `dynamic` is the event's own argument, used when argKind is Dynamic.
// Returns false (with a warning) when the target or the method cannot be found.
bool InvokePersistentCall(const PersistentCall& call, const MethodArg* dynamic = nullptr);
// Checks a call against the registered methods; empty when it can run.
std::string ValidatePersistentCall(const PersistentCall& call);

namespace detail {
template <class T>
MethodArg ToMethodArg(const T& v) {
  MethodArg a;
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) a.kind = MethodArg::Kind::Bool, a.b = v;
  else if constexpr (std::is_same_v<D, int>) a.kind = MethodArg::Kind::Int, a.i = v;
  else if constexpr (std::is_enum_v<D>) a.kind = MethodArg::Kind::Int, a.i = static_cast<int>(v);
  else if constexpr (std::is_same_v<D, float>) a.kind = MethodArg::Kind::Float, a.f = v;
  else if constexpr (std::is_same_v<D, std::string>) a.kind = MethodArg::Kind::String, a.s = v;
  else if constexpr (std::is_pointer_v<D> && std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<D>>>)
    a.kind = MethodArg::Kind::Object, a.o = const_cast<Object*>(static_cast<const Object*>(v));
  return a;
}
}  // namespace detail

template <class... Args>
class SceneEvent {
 public:
  static constexpr std::string_view StaticTypeName() { return "SceneEvent"; }
  std::vector<PersistentCall> calls;

  ListenerToken AddListener(typename Event<Args...>::Fn fn) { return listeners_.Add(std::move(fn)); }
  void RemoveListener(ListenerToken t) { listeners_.Remove(t); }
  void RemoveAllListeners() { listeners_.RemoveAll(); }
  size_t ListenerCount() const { return listeners_.Count() + calls.size(); }
  Event<Args...>& listeners() { return listeners_; }

  void Invoke(Args... args) const {
    MethodArg dyn;
    if constexpr (sizeof...(Args) == 1) dyn = detail::ToMethodArg(args...);
    auto snapshot = calls;
    for (const auto& c : snapshot) InvokePersistentCall(c, &dyn);
    listeners_.Invoke(args...);
  }

  static void Reflect(TypeBuilder<SceneEvent>& t) { t.Default("calls", &SceneEvent::calls); }

 private:
  Event<Args...> listeners_;
};

using UnityEvent = SceneEvent<>;

}  // namespace nk
