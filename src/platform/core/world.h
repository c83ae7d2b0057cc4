// World: the running engine — scenes, objects, the frame order, services and per-world state.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"

namespace nk {

class RoutineScheduler;
class TweenManager;
class World;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int id() const { return id_; }
  // Objects of a live scene run; templates sit in a scene that never does.
  bool isLive() const { return live_; }
  bool isLoaded() const { return loaded_; }
  const std::vector<Transform*>& roots() const { return roots_; }
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  std::string name_;
  int id_ = 0;
  bool live_ = true;
  bool loaded_ = true;
  std::vector<Transform*> roots_;
};

// A subsystem that runs at fixed points of the frame (physics, navigation, animation, ...).
// Lower order runs first within a phase.
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual int Order() const { return 0; }
  virtual void InputPhase(float /*unscaledDt*/) {}
  virtual void FixedStep(float /*fixedDt*/) {}
  virtual void NavigationPhase(float /*dt*/) {}
  virtual void AnimationPhase(float /*dt*/) {}
  virtual void AfterLateUpdate(float /*dt*/) {}
  virtual void OnObjectLayerChanged(GameObject*) {}
  // Called before the world tears itself down.
  virtual void OnWorldShutdown() {}
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world that static accessors (Time, Random, Instance lookups) use.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  // ---- scenes
  Scene* CreateScene(std::string name);
  Scene* ActiveScene() const { return active_; }
  void SetActiveScene(Scene* s);
  // Destroys every object of the scene at once (OnDisable, OnDestroy) and drops it.
  void UnloadScene(Scene* s);
  // A scene that is not live holds its objects inactive and out of every lookup (a scene
  // being loaded); switching it live activates them in one step, and back deactivates them.
  void SetSceneLive(Scene* s, bool live);
  // Objects that survive scene loads.
  Scene* PersistentScene();
  // Where templates live: never active, never updated.
  Scene* TemplateScene() const { return templates_; }
  const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
  void MoveToScene(GameObject* root, Scene* s);

  // ---- objects
  GameObject* CreateGameObject(std::string name, Transform* parent = nullptr, Scene* scene = nullptr);
  // A template: a tree in the template scene, copied by Instantiate.
  GameObject* CreateTemplate(std::string name);
  // Deep copy; references and persistent calls inside the original are remapped to the copy.
  GameObject* Instantiate(GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
  GameObject* Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                          Transform* parent = nullptr);
  template <class T>
  T* Instantiate(T* originalComponent, Transform* parent = nullptr);
  // Takes effect in the end-of-frame destroy step (or after `delay` seconds of scaled time).
  void Destroy(Object* obj, float delay = 0);
  // Now, in the middle of the frame; for unloading and shutdown.
  void DestroyImmediate(Object* obj);
  // Root objects of the loaded live scenes, in order.
  std::vector<GameObject*> RootObjects() const;
  // "A/B/C" from a scene root.
  GameObject* FindByPath(std::string_view path) const;
  GameObject* FindByName(std::string_view name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
  size_t ObjectCount() const { return objects_.size(); }

  // ---- the frame
  // One frame of `dt` real seconds.
  void Step(float dt);
  void RunFrames(int n, float dt = 1.0f / 60.0f);
  void RunSeconds(float seconds, float dt = 1.0f / 60.0f);
  // Steps until pred() is true or maxFrames ran; returns whether pred() became true.
  bool RunUntil(int maxFrames, const std::function<bool()>& pred, float dt = 1.0f / 60.0f);
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  // Runs at the input phase of each frame (console commands, scripted input).
  std::function<void()> onInputPhase;

  // Seconds spent in each part of the frame, added up while a benchmark or the frame-time
  // command points `phaseTimes` at one (null: nothing is timed).
  struct PhaseTimes {
    double physics = 0;     // the services' fixed steps (sync, step, contacts)
    double navigation = 0;  // the crowd
    double lateUpdate = 0;  // LateUpdate hooks: the characters' poses
    double afterLate = 0;   // UI model, render data, audio
    double whole = 0;       // the whole frame
  };
  PhaseTimes* phaseTimes = nullptr;

  // ---- application events
  void SendApplicationPause(bool paused);
  void SendApplicationQuit();
  bool isQuitting() const { return quitting_; }

  // ---- services
  template <class S>
  S& Service() {
    auto it = services_.find(std::type_index(typeid(S)));
    if (it != services_.end()) return *static_cast<S*>(it->second.get());
    auto s = std::make_unique<S>(*this);
    S* raw = s.get();
    AddService(std::type_index(typeid(S)), std::move(s));
    return *raw;
  }
  template <class S>
  S* FindService() const {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }
  RoutineScheduler& routines() { return *routines_; }
  TweenManager& tweens() { return *tweens_; }

  // ---- randomness
  void SetSeed(uint64_t seed);
  uint64_t seed() const { return seed_; }
  RandomStream& RandomNamed(std::string_view name);

  // ---- per-world state of static slots (so every test world starts fresh)
  template <class T>
  T& Slot() {
    auto key = std::type_index(typeid(T));
    auto it = slots_.find(key);
    if (it == slots_.end()) it = slots_.emplace(key, std::make_shared<SlotHolder<T>>()).first;
    return static_cast<SlotHolder<T>*>(it->second.get())->value;
  }
  // Named instances for lookups by type name (scene instances, singletons).
  void RegisterNamedInstance(std::string_view typeName, Component* c);
  void UnregisterNamedInstance(std::string_view typeName, Component* c);
  Component* FindNamedInstance(std::string_view typeName) const;

  // ---- templates by resource path ("Managers/AudioManager")
  void RegisterResource(std::string path, GameObject* templ);
  GameObject* LoadResource(std::string_view path) const;

  // ---- internal hooks used by GameObject, Component and Transform
  void Reparent(GameObject* go, GameObject* newParent);
  std::vector<Transform*>& SceneRootsOf(GameObject* go);
  void OnComponentAdded(Component* c);
  void SetObjectActive(GameObject* go, bool value);
  void SetComponentEnabled(Component* c, bool value);
  void NotifyLayerChanged(GameObject* go);

 private:
  struct SlotBase {
    virtual ~SlotBase() = default;
  };
  template <class T>
  struct SlotHolder : SlotBase {
    T value{};
  };
  struct TimedDestroy {
    double at;
    std::shared_ptr<detail::Handle> handle;
    Object* obj;
  };

  void AddService(std::type_index key, std::unique_ptr<WorldService> s);
  template <class F>
  void ForEachService(F&& f);
  void RefreshActive(GameObject* go, bool parentActive);
  void ActivateComponent(Component* c);
  void DeactivateComponent(Component* c);
  void RunStartQueue();
  template <class F>
  void ForEachHooked(std::vector<Component*>& list, F&& f);
  void ProcessDestroys();
  void DestroyTree(GameObject* go);
  void DestroyComponentNow(Component* c);
  void FreeTree(GameObject* go);
  GameObject* CloneTree(GameObject* src, std::unordered_map<Object*, Object*>& map);
  void RegisterTree(GameObject* go);
  void CompactLists();
  bool SceneIsLive(const GameObject* go) const;

  std::vector<std::unique_ptr<Scene>> scenes_;
  Scene* active_ = nullptr;
  Scene* persistent_ = nullptr;
  Scene* templates_ = nullptr;
  int nextSceneId_ = 1;

  std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> updaters_, fixedUpdaters_, lateUpdaters_;
  std::vector<Component*> startQueue_;
  std::vector<Object*> pendingDestroy_;
  std::vector<TimedDestroy> timedDestroys_;
  bool listsDirty_ = false;

  std::map<std::type_index, std::unique_ptr<WorldService>> services_;
  std::vector<WorldService*> serviceOrder_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TweenManager> tweens_;

  TimeState time_;
  double fixedAccumulator_ = 0;
  uint64_t seed_ = 1;
  std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> randoms_;
  std::unordered_map<std::type_index, std::shared_ptr<SlotBase>> slots_;
  std::map<std::string, std::vector<Ref<Component>>, std::less<>> named_;
  std::map<std::string, Ref<GameObject>, std::less<>> resources_;
  bool quitting_ = false;
  bool shuttingDown_ = false;
};

template <class T>
T* World::Instantiate(T* originalComponent, Transform* parent) {
  if (!originalComponent) return nullptr;
  GameObject* src = originalComponent->gameObject();
  const auto& comps = src->components();
  size_t index = 0;
  for (; index < comps.size(); ++index)
    if (comps[index].get() == originalComponent) break;
  GameObject* copy = Instantiate(src, parent, false);
  if (!copy || index >= copy->components().size()) return nullptr;
  return dynamic_cast<T*>(copy->components()[index].get());
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
  for (GameObject* root : RootObjects())
    if (T* t = root->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
  std::vector<T*> out;
  for (GameObject* root : RootObjects()) {
    auto part = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Shorthands on the current world.
inline GameObject* Instantiate(GameObject* original, Transform* parent = nullptr) {
  return World::Current().Instantiate(original, parent);
}
inline GameObject* Instantiate(GameObject* original, const Vector3& p, const Quaternion& r,
                               Transform* parent = nullptr) {
  return World::Current().Instantiate(original, p, r, parent);
}
inline void Destroy(Object* obj, float delay = 0) { World::Current().Destroy(obj, delay); }

}  // namespace nk
