// Component: game logic attached to a GameObject, called by the world in the frame order.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ref.h"
#include "platform/core/reflect.h"

namespace nk {

class GameObject;
class Transform;
class Collider;
class Collider2D;
struct Collision;
struct Collision2D;
class Routine;
class World;
struct RoutineEntry;
using RoutineId = uint64_t;

// Which per-frame and contact hooks a component type overrides, so idle components cost
// nothing a frame and contacts nobody listens to cost no callbacks.
enum HookBits : uint32_t {
  HOOK_UPDATE = 1u << 0,
  HOOK_FIXED_UPDATE = 1u << 1,
  HOOK_LATE_UPDATE = 1u << 2,
  HOOK_TRIGGER_ENTER = 1u << 3,
  HOOK_TRIGGER_STAY = 1u << 4,
  HOOK_TRIGGER_EXIT = 1u << 5,
  HOOK_COLLISION_ENTER = 1u << 6,
  HOOK_COLLISION_STAY = 1u << 7,
  HOOK_COLLISION_EXIT = 1u << 8,
};

class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = default;
  ~Component() override = default;

  // Engine hooks. Public so the hook-detection below can name them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter2D(Collider2D*) {}
  virtual void OnTriggerStay2D(Collider2D*) {}
  virtual void OnTriggerExit2D(Collider2D*) {}
  virtual void OnCollisionEnter2D(const Collision2D&) {}
  virtual void OnCollisionStay2D(const Collision2D&) {}
  virtual void OnCollisionExit2D(const Collision2D&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  virtual std::string_view TypeName() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual uint32_t HookMask() const = 0;

  GameObject* gameObject() const { return gameObject_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  // Enabled, and its object active in the hierarchy of a live scene.
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool CompareTag(std::string_view tag) const;

  // Timed routines owned by this component; they stop when it is destroyed or its object
  // leaves the active hierarchy. The routine runs at once up to its first wait.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

 private:
  friend class GameObject;
  friend class World;
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  // Lifecycle bookkeeping, reset on copies.
  struct Life {
    Life() = default;
    Life(const Life&) {}
    Life& operator=(const Life&) { return *this; }
    bool awoken = false;
    bool started = false;
    bool enableCalled = false;  // OnEnable ran and OnDisable has not
    bool destroyPending = false;
    bool inStartQueue = false;
  } life_;
};

namespace detail {
template <class T>
constexpr uint32_t HookMaskOf() {
  uint32_t m = 0;
  if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= HOOK_UPDATE;
  if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= HOOK_FIXED_UPDATE;
  if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= HOOK_LATE_UPDATE;
  using TriggerHook = void (Component::*)(Collider*);
  using CollisionHook = void (Component::*)(const Collision&);
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerEnter), TriggerHook>) m |= HOOK_TRIGGER_ENTER;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), TriggerHook>) m |= HOOK_TRIGGER_STAY;
  if constexpr (!std::is_same_v<decltype(&T::OnTriggerExit), TriggerHook>) m |= HOOK_TRIGGER_EXIT;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionEnter), CollisionHook>) m |= HOOK_COLLISION_ENTER;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionStay), CollisionHook>) m |= HOOK_COLLISION_STAY;
  if constexpr (!std::is_same_v<decltype(&T::OnCollisionExit), CollisionHook>) m |= HOOK_COLLISION_EXIT;
  return m;
}
}  // namespace detail

}  // namespace nk

// Declares a concrete component type: its name, its copy for Instantiate and its hooks.
#define NK_COMPONENT(T)                                                                    \
 public:                                                                                   \
  static constexpr std::string_view StaticTypeName() { return #T; }                       \
  std::string_view TypeName() const override { return #T; }                              \
  std::unique_ptr<::nk::Component> Clone() const override { return std::make_unique<T>(*this); } \
  uint32_t HookMask() const override { return ::nk::detail::HookMaskOf<T>(); }            \
                                                                                           \
 private:
