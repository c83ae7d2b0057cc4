// Lifecycle order, activation, destroy semantics and Ref.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/routine.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace nk {
namespace {

std::vector<std::string>* g_calls = nullptr;

class Probe : public Component {
  NK_COMPONENT(Probe)
 public:
  std::string tagName = "p";
  void Rec(const char* what) {
    if (g_calls) g_calls->push_back(tagName + "." + what);
  }
  void Awake() override { Rec("Awake"); }
  void OnEnable() override { Rec("OnEnable"); }
  void Start() override { Rec("Start"); }
  void FixedUpdate() override { Rec("FixedUpdate"); }
  void Update() override { Rec("Update"); }
  void LateUpdate() override { Rec("LateUpdate"); }
  void OnDisable() override { Rec("OnDisable"); }
  void OnDestroy() override { Rec("OnDestroy"); }
};

// Logs every phase of the frame that a service sees.
class PhaseProbe : public WorldService {
 public:
  explicit PhaseProbe(World&) {}
  void InputPhase(float) override { Rec("service.Input"); }
  void FixedStep(float) override { Rec("service.FixedStep"); }
  void NavigationPhase(float) override { Rec("service.Navigation"); }
  void AnimationPhase(float) override { Rec("service.Animation"); }
  void AfterLateUpdate(float) override { Rec("service.AfterLateUpdate"); }
  static void Rec(const char* what) {
    if (g_calls) g_calls->push_back(what);
  }
};

// A component whose routines wait for the fixed step, the next frame and the end of the frame.
class RoutineProbe : public Component {
  NK_COMPONENT(RoutineProbe)
 public:
  void Start() override {
    PhaseProbe::Rec("probe.Start");
    StartCoroutine(Waits(NextFixedStep(), "routine.AfterFixedStep"));
    StartCoroutine(Waits(NextFrame(), "routine.NextFrame"));
    StartCoroutine(Waits(EndOfFrame(), "routine.EndOfFrame"));
  }
  void FixedUpdate() override { PhaseProbe::Rec("probe.FixedUpdate"); }
  void Update() override { PhaseProbe::Rec("probe.Update"); }
  void LateUpdate() override { PhaseProbe::Rec("probe.LateUpdate"); }
  void OnDestroy() override { PhaseProbe::Rec("probe.OnDestroy"); }

 private:
  Routine Waits(WaitAwaiter wait, const char* what) {
    co_await wait;
    PhaseProbe::Rec(what);
  }
};

class Idle : public Component {
  NK_COMPONENT(Idle)
};

class LifecycleTest : public test::WorldTest {
 protected:
  LifecycleTest() { g_calls = &calls; }
  ~LifecycleTest() override { g_calls = nullptr; }
  std::vector<std::string> calls;
  std::vector<std::string> Take() {
    auto c = calls;
    calls.clear();
    return c;
  }
};

TEST_F(LifecycleTest, StartRunsBeforeFirstFixedUpdateAndUpdate) {
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Probe>();
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  // A frame of 0.02 s runs exactly one fixed step.
  world->Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Start", "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
}

// The twelve steps of a frame, in their order, seen from one list: the input services and the
// console, starts, the fixed step with its routines, updates, navigation, routines, animators,
// tweens and delayed calls, late updates, what is drawn and heard, end-of-frame waits, destroys.
TEST_F(LifecycleTest, AFramesTwelveStepsRunInTheirOrder) {
  world->Service<PhaseProbe>();
  world->onInputPhase = [] { PhaseProbe::Rec("console"); };
  GameObject* go = GameObject::Create("probe");
  go->AddComponent<RoutineProbe>();
  world->tweens().DelayedCall(go, 0, [] { PhaseProbe::Rec("tween.DelayedCall"); });
  // A routine started at Start waits from the frame it starts in: the first frame is the one
  // whose end-of-frame and fixed-step waits resume, the second has the next-frame resume.
  world->Step(0.02f);
  world->Destroy(go);
  world->Step(0.02f);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        // frame 1
                        "service.Input", "console", "probe.Start", "probe.FixedUpdate", "service.FixedStep",
                        "routine.AfterFixedStep", "probe.Update", "service.Navigation", "service.Animation",
                        "tween.DelayedCall", "probe.LateUpdate", "service.AfterLateUpdate", "routine.EndOfFrame",
                        // frame 2: the destroy asked for in between takes effect at its end
                        "service.Input", "console", "probe.FixedUpdate", "service.FixedStep", "probe.Update",
                        "service.Navigation", "routine.NextFrame", "service.Animation", "probe.LateUpdate",
                        "service.AfterLateUpdate", "probe.OnDestroy"}));
}

TEST_F(LifecycleTest, HookDetectionSkipsIdleComponents) {
  EXPECT_EQ(Idle().HookMask(), 0u);
  EXPECT_EQ(Probe().HookMask(), HOOK_UPDATE | HOOK_FIXED_UPDATE | HOOK_LATE_UPDATE);
}

TEST_F(LifecycleTest, InactiveObjectDefersAwakeUntilActivated) {
  GameObject* go = GameObject::Create("a");
  go->SetActive(false);
  go->AddComponent<Probe>();
  Frames(2);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoStartOrUpdateUntilEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  p->SetEnabled(false);
  Take();
  world->Step(0.001f);
  EXPECT_TRUE(Take().empty());
  p->SetEnabled(true);
  world->Step(0.001f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>()->tagName = "c";
  Take();
  parent->SetActive(false);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  parent->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameChildrenFirst) {
  GameObject* parent = GameObject::Create("parent");
  parent->AddComponent<Probe>()->tagName = "parent";
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<Probe>()->tagName = "child";
  Frames(1);
  Take();
  Ref<GameObject> refParent(parent), refChild(child);
  world->Destroy(parent);
  world->Destroy(parent);  // a second destroy does nothing
  EXPECT_TRUE(refParent);  // still there until the destroy step
  Frames(1);
  auto c = Take();
  // Both ran their frame, then OnDisable for all, then OnDestroy children first.
  std::vector<std::string> tail(c.end() - 4, c.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"parent.OnDisable", "child.OnDisable", "child.OnDestroy",
                                             "parent.OnDestroy"}));
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_TRUE(refChild == nullptr);
}

TEST_F(LifecycleTest, DestroyWithDelayUsesScaledTime) {
  GameObject* go = GameObject::Create("a");
  Ref<GameObject> r(go);
  world->Destroy(go, 1.0f);
  Seconds(0.9f);
  EXPECT_TRUE(r);
  world->time().timeScale = 0;
  Seconds(2.0f);
  EXPECT_TRUE(r);  // paused: the timer waits
  world->time().timeScale = 1;
  Seconds(0.2f);
  EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsTheObject) {
  GameObject* go = GameObject::Create("a");
  auto* p = go->AddComponent<Probe>();
  Ref<Probe> rp(p);
  Take();
  world->Destroy(p);
  Frames(1);
  EXPECT_FALSE(rp);
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  auto c = Take();
  ASSERT_GE(c.size(), 2u);
  EXPECT_EQ(c[c.size() - 2], "p.OnDisable");
  EXPECT_EQ(c.back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, ComponentCreatedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    NK_COMPONENT(Spawner)
   public:
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      gameObject()->AddComponent<Probe>()->tagName = "late";
    }
  };
  GameObject* go = GameObject::Create("a");
  go->AddComponent<Spawner>();
  world->Step(0.001f);
  // Awake and OnEnable run inside AddComponent, before the name is set.
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
  world->Step(0.001f);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjectsButNotPersistentOnes) {
  Scene* s = world->CreateScene("Cafe");
  world->SetActiveScene(s);
  GameObject* inScene = GameObject::Create("inScene");
  GameObject* kept = GameObject::Create("kept");
  world->MoveToScene(kept, world->PersistentScene());
  Ref<GameObject> a(inScene), b(kept);
  world->UnloadScene(s);
  EXPECT_FALSE(a);
  EXPECT_TRUE(b);
  EXPECT_TRUE(kept->activeInHierarchy());
}

TEST_F(LifecycleTest, TemplatesNeverWake) {
  GameObject* t = world->CreateTemplate("tmpl");
  t->AddComponent<Probe>();
  Frames(3);
  EXPECT_TRUE(Take().empty());
  EXPECT_FALSE(t->activeInHierarchy());
  EXPECT_EQ(world->FindByName("tmpl"), nullptr);
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  struct Pausable : Component {
    NK_COMPONENT(Pausable)
   public:
    std::vector<bool> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p); }
  };
  auto* a = GameObject::Create("a")->AddComponent<Pausable>();
  GameObject* off = GameObject::Create("off");
  auto* b = off->AddComponent<Pausable>();
  off->SetActive(false);
  world->SendApplicationPause(true);
  world->SendApplicationPause(false);
  EXPECT_EQ(a->seen, (std::vector<bool>{true, false}));
  EXPECT_TRUE(b->seen.empty());
}

}  // namespace
}  // namespace nk
