// SceneInstance<T>: the one instance of a per-scene manager; it lives and dies with its scene.
#pragma once
#include "platform/core/component.h"
#include "platform/core/world.h"

namespace nk {

template <class T>
class SceneInstance : public Component {
 public:
  // The registered instance, or empty; never searches or creates.
  static T* Instance() {
    World* w = World::CurrentOrNull();
    return w ? w->Slot<Slot>().instance.Get() : nullptr;
  }
  static bool HasInstance() { return Instance() != nullptr; }

  // Registration: the last one created wins.
  void Awake() override {
    World& w = *gameObject()->world();
    w.Slot<Slot>().instance = static_cast<T*>(this);
    w.RegisterNamedInstance(T::StaticTypeName(), this);
  }
  // Removal clears the slot, whichever instance it held.
  void OnDestroy() override {
    World& w = *gameObject()->world();
    w.Slot<Slot>().instance = nullptr;
    w.UnregisterNamedInstance(T::StaticTypeName(), this);
  }

 private:
  struct Slot {
    Ref<T> instance;
  };
};

}  // namespace nk
