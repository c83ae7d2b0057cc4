// Singleton<T>: one instance for the whole run, found or created on first use and parked under
// the DontDestroy holder so that it survives scene changes. The first instance always wins.
#pragma once
#include <mutex>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/world.h"

namespace nk {

class DontDestroy;
// Parks an object under the holder (creating the holder first if there is none).
void AttachToDontDestroy(GameObject* obj);
bool IsDirectChildOfDontDestroy(GameObject* obj);

template <class T>
class Singleton : public Component {
 public:
  // Whether the instance's object is moved under the holder; scene data may turn it off.
  bool _attachGOToDontDestroy = true;

  static T* Instance() {
    World* w = World::CurrentOrNull();
    if (!w) return nullptr;
    State& s = w->Slot<State>();
    std::lock_guard<std::recursive_mutex> guard(s.lock);
    if (T* t = s.instance.Get()) return t;
    if (T* found = w->FindObjectOfType<T>()) {
      s.instance = found;
      return found;
    }
    GameObject* templ = w->LoadResource("Managers/" + std::string(T::StaticTypeName()));
    if (templ && !s.isApplicationShuttingDown) {
      GameObject* copy = w->Instantiate(templ);
      if (copy) {
        s.instance = copy->GetComponent<T>();
        AttachToDontDestroy(copy);
      }
    }
    if (!s.instance && !s.isApplicationShuttingDown) {
      GameObject* go = w->CreateGameObject(std::string(T::StaticTypeName()) + " (Singleton)");
      T* t = go->AddComponent<T>();
      s.instance = t;
      AttachToDontDestroy(go);
    }
    return s.instance.Get();
  }

  static bool HasInstance() {
    World* w = World::CurrentOrNull();
    return w && w->Slot<State>().instance;
  }
  static bool IsApplicationShuttingDown() {
    World* w = World::CurrentOrNull();
    return w && w->Slot<State>().isApplicationShuttingDown;
  }

  void Awake() override { RegisterSingleton(); }
  void OnDestroy() override { UnregisterSingleton(); }

  static void Reflect(TypeBuilder<T>& t) { t.Default("_attachGOToDontDestroy", &Singleton::_attachGOToDontDestroy); }

 protected:
  // Returns false when this component was a duplicate and its object is being destroyed.
  bool RegisterSingleton() {
    World& w = *gameObject()->world();
    State& s = w.Slot<State>();
    T* self = static_cast<T*>(this);
    if (s.instance && s.instance.Get() != self) {
      w.Destroy(gameObject());
      return false;
    }
    if (!s.instance) {
      s.instance = self;
      w.RegisterNamedInstance(T::StaticTypeName(), this);
    }
    if (!IsHolder() && _attachGOToDontDestroy && !IsDirectChildOfDontDestroy(gameObject()))
      AttachToDontDestroy(gameObject());
    return true;
  }
  void UnregisterSingleton() {
    World& w = *gameObject()->world();
    w.Slot<State>().isApplicationShuttingDown = true;
  }
  virtual bool IsHolder() const { return false; }

 private:
  struct State {
    Ref<T> instance;
    bool isApplicationShuttingDown = false;
    std::recursive_mutex lock;
  };
};

}  // namespace nk
