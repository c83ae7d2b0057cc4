// Routines stop with their owner; tweens end exactly, cancel with or without completions.
#include <gtest/gtest.h>

#include "platform/core/routine.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace nk {
namespace {

class Ticker : public Component {
  NK_COMPONENT(Ticker)
 public:
  int ticks = 0;
  std::vector<std::string> steps;
  Routine Tick() {
    while (true) {
      co_await WaitSeconds(1);
      ++ticks;
    }
  }
  Routine Child() {
    steps.push_back("child-start");
    co_await NextFrame();
    steps.push_back("child-end");
  }
  Routine Parent() {
    steps.push_back("parent-start");
    co_await Child();
    steps.push_back("parent-after-child");
    co_await EndOfFrame();
    steps.push_back("parent-eof");
  }
  Routine StopSelf() {
    co_await NextFrame();
    StopAllCoroutines();
    steps.push_back("after-stop-call");
    co_await NextFrame();
    steps.push_back("never");
  }
};

class RoutineTest : public test::WorldTest {};

TEST_F(RoutineTest, WaitSecondsFollowsScaledTime) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->StartCoroutine(t->Tick());
  Seconds(3.01f);
  EXPECT_EQ(t->ticks, 3);
  world->time().timeScale = 0;
  Seconds(5);
  EXPECT_EQ(t->ticks, 3);
}

TEST_F(RoutineTest, StopsWhenOwnerDeactivatedOrDestroyed) {
  GameObject* go = GameObject::Create("t");
  auto* t = go->AddComponent<Ticker>();
  t->StartCoroutine(t->Tick());
  Seconds(1.01f);
  go->SetActive(false);
  go->SetActive(true);
  Seconds(3);
  EXPECT_EQ(t->ticks, 1);  // reactivation does not restart it
  t->StartCoroutine(t->Tick());
  EXPECT_EQ(world->routines().Count(), 1u);
  world->Destroy(go);
  Frames(1);
  EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndFirst) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->StartCoroutine(t->Parent());
  EXPECT_EQ(t->steps, (std::vector<std::string>{"parent-start", "child-start"}));
  Frames(1);
  EXPECT_EQ(t->steps, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child",
                                                 "parent-eof"}));
  EXPECT_EQ(world->routines().Count(), 0u);
}

TEST_F(RoutineTest, StoppingItselfEndsAtTheNextWait) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->StartCoroutine(t->StopSelf());
  Frames(3);
  EXPECT_EQ(t->steps, (std::vector<std::string>{"after-stop-call"}));
  EXPECT_EQ(world->routines().Count(), 0u);
}

class TweenTest : public test::WorldTest {};

TEST_F(TweenTest, MoveReachesTargetExactlyAndCompletesOnce) {
  GameObject* go = GameObject::Create("g");
  int done = 0;
  world->tweens().MoveLocal(go, {3, 0, 0}, 0.5f).SetEase(Ease::OutSine).SetOnComplete([&] { ++done; });
  Seconds(0.25f);
  float mid = go->transform()->localPosition().x;
  EXPECT_GT(mid, 1.5f);  // ease-out is past half way at half time
  EXPECT_LT(mid, 3.0f);
  Seconds(0.5f);
  EXPECT_EQ(go->transform()->localPosition().x, 3.0f);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(world->tweens().Count(), 0u);
}

TEST_F(TweenTest, CancelByObjectWithAndWithoutCompletions) {
  GameObject* go = GameObject::Create("g");
  int done = 0;
  world->tweens().Scale(go, {2, 2, 2}, 1).SetOnComplete([&] { ++done; });
  world->tweens().DelayedCall(go, 1, [&] { ++done; });
  world->tweens().Cancel(go, false);
  Seconds(2);
  EXPECT_EQ(done, 0);
  world->tweens().Scale(go, {2, 2, 2}, 1).SetOnComplete([&] { ++done; });
  world->tweens().DelayedCall(go, 1, [&] { ++done; });
  world->tweens().Cancel(go, true);
  EXPECT_EQ(done, 2);
  Seconds(2);
  EXPECT_EQ(done, 2);
}

TEST_F(TweenTest, CancelByIdDelayAndIgnoreTimeScale) {
  GameObject* go = GameObject::Create("g");
  float v = -1;
  int id = world->tweens().Value(go, 0.0f, 10.0f, 1.0f, [&](float x) { v = x; }).SetDelay(0.5f).id();
  Seconds(0.4f);
  EXPECT_EQ(v, -1.0f);  // still in its delay
  world->tweens().Cancel(id);
  Seconds(2);
  EXPECT_EQ(v, -1.0f);

  world->time().timeScale = 0;
  bool fired = false;
  world->tweens().DelayedCall(go, 0.5f, [&] { fired = true; }).SetIgnoreTimeScale(true);
  bool scaled = false;
  world->tweens().DelayedCall(go, 0.5f, [&] { scaled = true; });
  Seconds(1);
  EXPECT_TRUE(fired);
  EXPECT_FALSE(scaled);
}

TEST_F(TweenTest, TweenOfDestroyedObjectEndsSilently) {
  GameObject* go = GameObject::Create("g");
  int done = 0;
  world->tweens().MoveLocal(go, {1, 1, 1}, 1).SetOnComplete([&] { ++done; });
  world->Destroy(go);
  Seconds(2);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(world->tweens().Count(), 0u);
}

TEST(EaseTest, CurvesStartAtZeroAndEndAtOne) {
  for (int e = 0; e <= static_cast<int>(Ease::InOutElastic); ++e) {
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 0.0f), 0.0f, 1e-4f) << EaseName(static_cast<Ease>(e));
    EXPECT_NEAR(EvaluateEase(static_cast<Ease>(e), 1.0f), 1.0f, 1e-4f) << EaseName(static_cast<Ease>(e));
    EXPECT_EQ(EaseFromName(EaseName(static_cast<Ease>(e))), static_cast<Ease>(e));
  }
  EXPECT_NEAR(EvaluateEase(Ease::InQuad, 0.5f), 0.25f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutSine, 0.5f), 0.70710678f, 1e-5f);
  EXPECT_FALSE(EaseFromName("easeSideways").has_value());
}

}  // namespace
}  // namespace nk
