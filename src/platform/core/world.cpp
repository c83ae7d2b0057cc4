// The world: object lifetimes, activation rules and the frame order.
#include "platform/core/world.h"

#include <algorithm>
#include <chrono>
#include <unordered_set>

#include "platform/core/log.h"
#include "platform/core/routine.h"
#include "platform/core/tween.h"

namespace nk {

namespace detail {
thread_local CloneRefTracker* g_cloneTracker = nullptr;
}

namespace {
World* g_current = nullptr;
// Every world alive, oldest first, so destroying one hands "current" to a live one.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> w;
  return w;
}
constexpr int MAX_FIXED_STEPS_PER_FRAME = 20;

struct Tracker : detail::CloneRefTracker {
  std::unordered_set<RefBase*> refs;
  void Add(RefBase* r) override { refs.insert(r); }
  void Remove(RefBase* r) override { refs.erase(r); }
};

uint64_t HashName(std::string_view s) {
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
}  // namespace

World::World() {
  LiveWorlds().push_back(this);
  g_current = this;
  routines_ = std::make_unique<RoutineScheduler>(*this);
  tweens_ = std::make_unique<TweenManager>(*this);
  auto t = std::make_unique<Scene>();
  t->name_ = "__templates";
  t->id_ = 0;
  t->live_ = false;
  templates_ = t.get();
  scenes_.push_back(std::move(t));
  active_ = CreateScene("Main");
}

World::~World() {
  shuttingDown_ = true;
  World* saved = g_current;
  g_current = this;
  ForEachService([&](WorldService* s) { s->OnWorldShutdown(); });
  // Live scenes first so OnDisable and OnDestroy still see the services.
  for (auto& s : scenes_) {
    if (!s->live_) continue;
    auto roots = s->roots_;
    for (Transform* t : roots) DestroyTree(t->gameObject());
  }
  for (Transform* t : std::vector<Transform*>(templates_->roots_)) FreeTree(t->gameObject());
  objects_.clear();
  routines_.reset();
  tweens_.reset();
  serviceOrder_.clear();
  services_.clear();
  auto& live = LiveWorlds();
  std::erase(live, this);
  g_current = (saved == this) ? (live.empty() ? nullptr : live.back()) : saved;
}

World& World::Current() {
  if (!g_current) {
    Log::Error("world", "no current world");
    std::abort();
  }
  return *g_current;
}
World* World::CurrentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- scenes

Scene* World::CreateScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->name_ = std::move(name);
  s->id_ = nextSceneId_++;
  Scene* raw = s.get();
  scenes_.push_back(std::move(s));
  return raw;
}

void World::SetActiveScene(Scene* s) {
  if (s && s->live_) active_ = s;
}

void World::SetSceneLive(Scene* s, bool live) {
  if (!s || s == templates_ || s->live_ == live) return;
  s->live_ = live;
  // Snapshot: activation callbacks may add or remove roots.
  std::vector<Ref<GameObject>> roots;
  for (Transform* t : s->roots_) roots.emplace_back(t->gameObject());
  for (auto& r : roots)
    if (GameObject* go = r.Get(); go && go->scene_ == s && !go->transform_->parent_) RefreshActive(go, true);
}

Scene* World::PersistentScene() {
  if (!persistent_) persistent_ = CreateScene("DontDestroyOnLoad");
  return persistent_;
}

void World::UnloadScene(Scene* s) {
  if (!s || s == templates_ || s == persistent_) return;
  auto roots = s->roots_;
  for (Transform* t : roots) DestroyTree(t->gameObject());
  s->loaded_ = false;
  std::erase_if(scenes_, [s](const auto& p) { return p.get() == s; });
  if (active_ == s) {
    active_ = nullptr;
    for (auto& p : scenes_)
      if (p->live_ && p.get() != persistent_) active_ = p.get();
    if (!active_) active_ = CreateScene("Main");
  }
}

void World::MoveToScene(GameObject* root, Scene* s) {
  if (!root || !s || root->transform_->parent_) return;
  auto& oldRoots = SceneRootsOf(root);
  std::erase(oldRoots, root->transform_);
  s->roots_.push_back(root->transform_);
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = s;
    for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
  }
  RefreshActive(root, true);
}

std::vector<Transform*>& World::SceneRootsOf(GameObject* go) {
  static std::vector<Transform*> none;
  if (!go->scene_) return none;
  return go->scene_->roots_;
}

bool World::SceneIsLive(const GameObject* go) const {
  return go->scene_ && go->scene_->live_ && go->scene_->loaded_ && !shuttingDown_;
}

// ---------------------------------------------------------------- objects

GameObject* World::CreateGameObject(std::string name, Transform* parent, Scene* scene) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, std::move(name)));
  GameObject* go = owned.get();
  auto t = std::make_unique<Transform>();
  t->gameObject_ = go;
  go->transform_ = t.get();
  go->components_.push_back(std::move(t));
  objects_.emplace(go, std::move(owned));
  if (parent) {
    go->scene_ = parent->gameObject()->scene_;
    go->transform_->parent_ = parent;
    parent->children_.push_back(go->transform_);
  } else {
    go->scene_ = scene ? scene : active_;
    go->scene_->roots_.push_back(go->transform_);
  }
  RefreshActive(go, parent ? parent->gameObject()->activeInHierarchy_ : true);
  return go;
}

GameObject* World::CreateTemplate(std::string name) { return CreateGameObject(std::move(name), nullptr, templates_); }

GameObject* World::CloneTree(GameObject* src, std::unordered_map<Object*, Object*>& map) {
  auto owned = std::unique_ptr<GameObject>(new GameObject(this, src->name()));
  GameObject* go = owned.get();
  objects_.emplace(go, std::move(owned));
  go->tag_ = src->tag_;
  go->layer_ = src->layer_;
  go->activeSelf_ = src->activeSelf_;
  map[src] = go;
  for (const auto& c : src->components_) {
    if (c->life_.destroyPending) continue;
    std::unique_ptr<Component> copy = c->Clone();
    copy->gameObject_ = go;
    if (c.get() == src->transform_) go->transform_ = static_cast<Transform*>(copy.get());
    map[c.get()] = copy.get();
    go->hookUnion_ |= copy->HookMask();
    go->components_.push_back(std::move(copy));
  }
  for (Transform* child : src->transform_->children_) {
    if (child->gameObject()->destroyPending_) continue;
    GameObject* cc = CloneTree(child->gameObject(), map);
    cc->transform_->parent_ = go->transform_;
    go->transform_->children_.push_back(cc->transform_);
  }
  return go;
}

GameObject* World::Instantiate(GameObject* original, Transform* parent, bool worldPositionStays) {
  if (!original || !original->IsAlive()) {
    Log::Error("world", "Instantiate of a missing object");
    return nullptr;
  }
  Vector3 wp = original->transform_->position();
  Quaternion wr = original->transform_->rotation();
  std::unordered_map<Object*, Object*> map;
  Tracker tracker;
  detail::CloneRefTracker* saved = detail::g_cloneTracker;
  detail::g_cloneTracker = &tracker;
  GameObject* root = CloneTree(original, map);
  detail::g_cloneTracker = saved;
  for (RefBase* r : tracker.refs) {
    Object* o = r->GetObject();
    if (!o) continue;
    auto it = map.find(o);
    if (it != map.end()) r->RemapTo(it->second);
  }
  Scene* scene = parent ? parent->gameObject()->scene_ : active_;
  if (scene == templates_ && !parent) scene = active_;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    g->scene_ = scene;
    for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
  }
  if (parent) {
    root->transform_->parent_ = parent;
    parent->children_.push_back(root->transform_);
  } else {
    scene->roots_.push_back(root->transform_);
  }
  if (!parent || worldPositionStays) {
    root->transform_->SetPosition(wp);
    root->transform_->SetRotation(wr);
  }
  RefreshActive(root, parent ? parent->gameObject()->activeInHierarchy_ : true);
  return root;
}

GameObject* World::Instantiate(GameObject* original, const Vector3& position, const Quaternion& rotation,
                               Transform* parent) {
  // Placed before activation so Awake and OnEnable see the final pose.
  if (!original || !original->IsAlive()) return Instantiate(original, parent);
  bool wasActive = original->activeSelf_;
  original->activeSelf_ = false;
  GameObject* copy = Instantiate(original, parent, false);
  original->activeSelf_ = wasActive;
  if (!copy) return nullptr;
  copy->transform_->SetPosition(position);
  copy->transform_->SetRotation(rotation);
  SetObjectActive(copy, wasActive);
  return copy;
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (const auto& s : scenes_) {
    if (!s->live_ || !s->loaded_) continue;
    for (Transform* t : s->roots_) out.push_back(t->gameObject());
  }
  return out;
}

GameObject* World::FindByPath(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  for (GameObject* root : RootObjects()) {
    if (root->name() != first) continue;
    if (slash == std::string_view::npos) return root;
    if (Transform* t = root->transform_->Find(path.substr(slash + 1))) return t->gameObject();
  }
  return nullptr;
}

GameObject* World::FindByName(std::string_view name) const {
  std::vector<GameObject*> stack = RootObjects();
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    if (g->name() == name) return g;
    auto& ch = g->transform_->children_;
    for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return nullptr;
}

void World::Reparent(GameObject* go, GameObject* newParent) {
  Transform* t = go->transform_;
  if (t->parent_) std::erase(t->parent_->children_, t);
  else std::erase(SceneRootsOf(go), t);
  Scene* oldScene = go->scene_;
  if (newParent) {
    t->parent_ = newParent->transform_;
    newParent->transform_->children_.push_back(t);
    if (newParent->scene_ != oldScene) {
      std::vector<GameObject*> stack{go};
      while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        g->scene_ = newParent->scene_;
        for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
      }
    }
  } else {
    t->parent_ = nullptr;
    if (go->scene_) go->scene_->roots_.push_back(t);
  }
  RefreshActive(go, newParent ? newParent->activeInHierarchy_ : true);
}

// ---------------------------------------------------------------- activation

void World::OnComponentAdded(Component* c) {
  if (c->gameObject_->activeInHierarchy_) ActivateComponent(c);
}

void World::ActivateComponent(Component* c) {
  GameObject* go = c->gameObject_;
  if (!c->life_.awoken) {
    c->life_.awoken = true;
    uint32_t hooks = c->HookMask();
    if (hooks & HOOK_UPDATE) updaters_.push_back(c);
    if (hooks & HOOK_FIXED_UPDATE) fixedUpdaters_.push_back(c);
    if (hooks & HOOK_LATE_UPDATE) lateUpdaters_.push_back(c);
    auto h = c->handle();
    c->Awake();
    if (!h->alive || !go->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->life_.enableCalled && !c->life_.destroyPending) {
    c->life_.enableCalled = true;
    if (!c->life_.started && !c->life_.inStartQueue) {
      c->life_.inStartQueue = true;
      startQueue_.push_back(c);
    }
    c->OnEnable();
  }
}

void World::DeactivateComponent(Component* c) {
  if (c->life_.enableCalled) {
    c->life_.enableCalled = false;
    c->OnDisable();
  }
}

void World::RefreshActive(GameObject* go, bool parentActive) {
  bool now = go->activeSelf_ && parentActive && SceneIsLive(go);
  if (now == go->activeInHierarchy_) return;
  go->activeInHierarchy_ = now;
  auto h = go->handle();
  if (now) {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      ActivateComponent(go->components_[i].get());
      if (!h->alive || !go->activeInHierarchy_) return;
    }
  } else {
    for (size_t i = 0; i < go->components_.size(); ++i) {
      Component* c = go->components_[i].get();
      routines_->StopAll(c);
      DeactivateComponent(c);
      if (!h->alive) return;
    }
  }
  auto children = go->transform_->children_;
  for (Transform* ch : children) {
    if (!h->alive) return;
    if (ch->parent_ != go->transform_) continue;  // moved away by a callback
    RefreshActive(ch->gameObject(), go->activeInHierarchy_);
  }
}

void World::SetObjectActive(GameObject* go, bool value) {
  if (go->activeSelf_ == value) return;
  go->activeSelf_ = value;
  Transform* p = go->transform_->parent_;
  RefreshActive(go, p ? p->gameObject()->activeInHierarchy_ : true);
}

void World::SetComponentEnabled(Component* c, bool value) {
  if (c->enabled_ == value) return;
  c->enabled_ = value;
  if (!c->gameObject_->activeInHierarchy_) return;
  if (value) ActivateComponent(c);
  else DeactivateComponent(c);
}

void World::NotifyLayerChanged(GameObject* go) {
  ForEachService([&](WorldService* s) { s->OnObjectLayerChanged(go); });
}

// ---------------------------------------------------------------- destruction

void World::Destroy(Object* obj, float delay) {
  if (!obj || !obj->IsAlive()) return;
  if (delay > 0) {
    timedDestroys_.push_back({time_.time + delay, obj->handle(), obj});
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->destroyPending_) return;
    go->destroyPending_ = true;
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c == c->gameObject_->transform_) {
      Log::Error("world", "a Transform cannot be destroyed on its own");
      return;
    }
    if (c->life_.destroyPending) return;
    c->life_.destroyPending = true;
  } else {
    return;  // assets live as long as the world
  }
  pendingDestroy_.push_back(obj);
}

void World::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyTree(go);
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

void World::ProcessDestroys() {
  double now = time_.time;
  for (size_t i = 0; i < timedDestroys_.size();) {
    if (timedDestroys_[i].at <= now + 1e-9) {
      TimedDestroy td = timedDestroys_[i];
      timedDestroys_.erase(timedDestroys_.begin() + static_cast<long>(i));
      if (td.handle->alive) Destroy(td.obj, 0);
    } else {
      ++i;
    }
  }
  while (!pendingDestroy_.empty()) {
    std::vector<std::pair<std::shared_ptr<detail::Handle>, Object*>> batch;
    for (Object* o : pendingDestroy_) batch.emplace_back(o->handle(), o);
    pendingDestroy_.clear();
    for (auto& [h, o] : batch) {
      if (!h->alive) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyTree(go);
      else DestroyComponentNow(static_cast<Component*>(o));
    }
  }
}

void World::DestroyTree(GameObject* go) {
  auto h = go->handle();
  go->destroyPending_ = true;
  if (go->activeInHierarchy_) {
    bool saved = go->activeSelf_;
    go->activeSelf_ = false;
    RefreshActive(go, false);
    go->activeSelf_ = saved;
    if (!h->alive) return;
  }
  // OnDestroy, children first.
  std::vector<GameObject*> order;
  std::vector<std::pair<GameObject*, size_t>> stack{{go, 0}};
  while (!stack.empty()) {
    auto& [g, i] = stack.back();
    if (i < g->transform_->children_.size()) {
      GameObject* child = g->transform_->children_[i++]->gameObject();
      stack.push_back({child, 0});
    } else {
      order.push_back(g);
      stack.pop_back();
    }
  }
  std::vector<std::shared_ptr<detail::Handle>> handles;
  for (GameObject* g : order) handles.push_back(g->handle());
  for (size_t k = 0; k < order.size(); ++k) {
    if (!handles[k]->alive) continue;
    GameObject* g = order[k];
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      routines_->StopAll(c);
      if (c->life_.awoken) {
        c->life_.awoken = false;  // OnDestroy once
        c->OnDestroy();
      }
    }
  }
  if (!h->alive) return;
  Transform* t = go->transform_;
  if (t->parent_) std::erase(t->parent_->children_, t);
  else std::erase(SceneRootsOf(go), t);
  t->parent_ = nullptr;
  FreeTree(go);
}

void World::DestroyComponentNow(Component* c) {
  GameObject* go = c->gameObject_;
  auto h = c->handle();
  routines_->StopAll(c);
  DeactivateComponent(c);
  if (!h->alive) return;
  if (c->life_.awoken) {
    c->life_.awoken = false;
    c->OnDestroy();
  }
  if (!h->alive) return;
  std::unordered_set<Component*> gone{c};
  auto drop = [&](std::vector<Component*>& v) {
    for (auto& p : v)
      if (p && gone.count(p)) p = nullptr;
  };
  drop(updaters_);
  drop(fixedUpdaters_);
  drop(lateUpdaters_);
  drop(startQueue_);
  listsDirty_ = true;
  c->MarkDead();
  auto& comps = go->components_;
  for (auto it = comps.begin(); it != comps.end(); ++it)
    if (it->get() == c) {
      comps.erase(it);
      break;
    }
  go->hookUnion_ = 0;
  for (const auto& left : comps) go->hookUnion_ |= left->HookMask();
}

void World::FreeTree(GameObject* go) {
  std::vector<GameObject*> all;
  std::vector<GameObject*> stack{go};
  while (!stack.empty()) {
    GameObject* g = stack.back();
    stack.pop_back();
    all.push_back(g);
    for (Transform* c : g->transform_->children_) stack.push_back(c->gameObject());
  }
  std::unordered_set<Component*> gone;
  for (GameObject* g : all) {
    g->MarkDead();
    for (auto& c : g->components_) {
      c->MarkDead();
      gone.insert(c.get());
    }
  }
  auto drop = [&](std::vector<Component*>& v) {
    for (auto& p : v)
      if (p && gone.count(p)) p = nullptr;
  };
  drop(updaters_);
  drop(fixedUpdaters_);
  drop(lateUpdaters_);
  drop(startQueue_);
  listsDirty_ = true;
  for (auto& [name, list] : named_) std::erase_if(list, [](const Ref<Component>& r) { return !r; });
  // Children are owned by the world map, so free them all; order does not matter now.
  for (GameObject* g : all) objects_.erase(g);
}

void World::CompactLists() {
  if (!listsDirty_) return;
  std::erase(updaters_, nullptr);
  std::erase(fixedUpdaters_, nullptr);
  std::erase(lateUpdaters_, nullptr);
  listsDirty_ = false;
}

// ---------------------------------------------------------------- frame

void World::RunStartQueue() {
  for (size_t i = 0; i < startQueue_.size(); ++i) {
    Component* c = startQueue_[i];
    if (!c) continue;
    c->life_.inStartQueue = false;
    if (c->life_.started || !c->life_.enableCalled) continue;
    c->life_.started = true;
    c->Start();
  }
  startQueue_.clear();
}

template <class F>
void World::ForEachHooked(std::vector<Component*>& list, F&& f) {
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c || !c->life_.enableCalled || !c->life_.started) continue;
    f(c);
  }
}

namespace {
double PhaseNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

void World::Step(float dt) {
  PhaseTimes* const pt = phaseTimes;
  const double frameStart = pt ? PhaseNow() : 0;
  double mark = 0;
  auto begin = [&] {
    if (pt) mark = PhaseNow();
  };
  auto end = [&](double& into) {
    if (pt) into += PhaseNow() - mark;
  };
  World* savedCurrent = g_current;
  g_current = this;
  TimeState& t = time_;
  t.frameCount++;
  t.unscaledDeltaTime = dt;
  t.deltaTime = std::min(dt, t.maximumDeltaTime) * t.timeScale;
  t.unscaledTime += dt;
  t.time += t.deltaTime;

  // 1. input
  // Services first (a scene that was loaded swaps in, input is read); then the console's
  // commands, so they see this frame's scene and feed the next frame's input.
  ForEachService([&](WorldService* s) { s->InputPhase(dt); });
  if (onInputPhase) onInputPhase();
  // 2. start
  RunStartQueue();
  // 3. fixed steps
  fixedAccumulator_ += t.deltaTime;
  int steps = 0;
  while (fixedAccumulator_ + 1e-7 >= t.fixedDeltaTime && steps < MAX_FIXED_STEPS_PER_FRAME) {
    t.inFixedStep = true;
    ForEachHooked(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
    begin();
    ForEachService([&](WorldService* s) { s->FixedStep(t.fixedDeltaTime); });
    if (pt) end(pt->physics);
    t.inFixedStep = false;
    routines_->AfterFixedStep();
    t.fixedTime += t.fixedDeltaTime;
    fixedAccumulator_ -= t.fixedDeltaTime;
    ++steps;
  }
  if (steps == MAX_FIXED_STEPS_PER_FRAME) fixedAccumulator_ = 0;
  // 4. start for what the fixed steps made, then update
  RunStartQueue();
  ForEachHooked(updaters_, [](Component* c) { c->Update(); });
  // 5. navigation
  begin();
  ForEachService([&](WorldService* s) { s->NavigationPhase(t.deltaTime); });
  if (pt) end(pt->navigation);
  // 6. routines
  routines_->Update();
  // 7. animators
  ForEachService([&](WorldService* s) { s->AnimationPhase(t.deltaTime); });
  // 8. tweens and delayed calls
  tweens_->Update(t.deltaTime, dt);
  // 9. late update
  begin();
  ForEachHooked(lateUpdaters_, [](Component* c) { c->LateUpdate(); });
  if (pt) end(pt->lateUpdate);
  // 10. render data, audio, UI
  begin();
  ForEachService([&](WorldService* s) { s->AfterLateUpdate(t.deltaTime); });
  if (pt) end(pt->afterLate);
  // 11. end of frame
  routines_->EndOfFrame();
  // 12. destroys
  ProcessDestroys();
  CompactLists();
  g_current = savedCurrent ? savedCurrent : this;
  if (pt) pt->whole += PhaseNow() - frameStart;
}

void World::RunFrames(int n, float dt) {
  for (int i = 0; i < n; ++i) Step(dt);
}

void World::RunSeconds(float seconds, float dt) { RunFrames(static_cast<int>(seconds / dt + 0.5f), dt); }

bool World::RunUntil(int maxFrames, const std::function<bool()>& pred, float dt) {
  for (int i = 0; i < maxFrames; ++i) {
    if (pred()) return true;
    Step(dt);
  }
  return pred();
}

// ---------------------------------------------------------------- application events

namespace {
std::vector<std::pair<std::shared_ptr<detail::Handle>, Component*>> LiveComponents(const World& w) {
  std::vector<std::pair<std::shared_ptr<detail::Handle>, Component*>> out;
  for (GameObject* root : w.RootObjects())
    for (Component* c : root->GetComponentsInChildren<Component>(false))
      if (c->isActiveAndEnabled()) out.emplace_back(c->handle(), c);
  return out;
}
}  // namespace

void World::SendApplicationPause(bool paused) {
  for (auto& [h, c] : LiveComponents(*this))
    if (h->alive) c->OnApplicationPause(paused);
}

void World::SendApplicationQuit() {
  quitting_ = true;
  for (auto& [h, c] : LiveComponents(*this))
    if (h->alive) c->OnApplicationQuit();
}

// ---------------------------------------------------------------- services, randomness, slots

template <class F>
void World::ForEachService(F&& f) {
  // A copy: a service may be created while the phase runs.
  std::vector<WorldService*> snapshot = serviceOrder_;
  for (WorldService* s : snapshot) f(s);
}

void World::AddService(std::type_index key, std::unique_ptr<WorldService> s) {
  WorldService* raw = s.get();
  services_.emplace(key, std::move(s));
  serviceOrder_.push_back(raw);
  std::stable_sort(serviceOrder_.begin(), serviceOrder_.end(),
                   [](WorldService* a, WorldService* b) { return a->Order() < b->Order(); });
}

void World::SetSeed(uint64_t seed) {
  seed_ = seed;
  for (auto& [name, stream] : randoms_) stream->Seed(seed ^ HashName(name));
}

RandomStream& World::RandomNamed(std::string_view name) {
  auto it = randoms_.find(name);
  if (it == randoms_.end())
    it = randoms_.emplace(std::string(name), std::make_unique<RandomStream>(seed_ ^ HashName(name))).first;
  return *it->second;
}

void World::RegisterNamedInstance(std::string_view typeName, Component* c) {
  auto it = named_.find(typeName);
  if (it == named_.end()) it = named_.emplace(std::string(typeName), std::vector<Ref<Component>>{}).first;
  it->second.push_back(Ref<Component>(c));
}

void World::UnregisterNamedInstance(std::string_view typeName, Component* c) {
  auto it = named_.find(typeName);
  if (it == named_.end()) return;
  std::erase_if(it->second, [c](const Ref<Component>& r) { return !r || r.Get() == c; });
}

Component* World::FindNamedInstance(std::string_view typeName) const {
  auto it = named_.find(typeName);
  if (it == named_.end()) return nullptr;
  for (auto r = it->second.rbegin(); r != it->second.rend(); ++r)
    if (*r) return r->Get();
  return nullptr;
}

void World::RegisterResource(std::string path, GameObject* templ) { resources_[std::move(path)] = Ref<GameObject>(templ); }

GameObject* World::LoadResource(std::string_view path) const {
  auto it = resources_.find(path);
  return it == resources_.end() ? nullptr : it->second.Get();
}

}  // namespace nk
