// Multicast events under re-entrancy, and the Euler and look-rotation conventions.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/core/event.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/math/math.h"
#include "support/test_world.h"

namespace nk {
namespace {

TEST(EventTest, ListenersRunInOrderAndReentrancyIsSafe) {
  Event<int> e;
  std::vector<std::string> seen;
  ListenerToken second = 0;
  e.Add([&](int v) {
    seen.push_back("a" + std::to_string(v));
    e.Remove(second);                                                     // removed during the raise
    e.Add([&](int w) { seen.push_back("late" + std::to_string(w)); });  // runs from the next raise
  });
  second = e.Add([&](int v) { seen.push_back("b" + std::to_string(v)); });
  e.Add([&](int v) { seen.push_back("c" + std::to_string(v)); });
  e.Invoke(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"a1", "c1"}));
  seen.clear();
  e.Invoke(2);
  EXPECT_EQ(seen[0], "a2");
  EXPECT_EQ(seen[1], "c2");
  EXPECT_EQ(seen[2], "late2");
}

TEST(EventTest, SubscriptionUndoesItselfAndOutlivesTheEvent) {
  int n = 0;
  auto e = std::make_unique<Event<>>();
  {
    Subscription s(*e, [&] { ++n; });
    e->Invoke();
  }
  e->Invoke();
  EXPECT_EQ(n, 1);
  Subscription late(*e, [&] { ++n; });
  e.reset();  // the event dies first; the subscription's undo must be harmless
}

TEST(EulerTest, PitchReadsBackAtEveryYaw) {
  for (float yaw : {0.0f, 90.0f, 180.0f, 270.0f}) {
    for (float pitch : {10.0f, 350.0f, 45.0f, 300.0f}) {
      Vector3 e = math::EulerAngles(math::Euler(pitch, yaw, 0));
      EXPECT_NEAR(e.x, pitch, 1e-3f) << "yaw " << yaw;
      EXPECT_NEAR(math::DeltaAngle(e.y, yaw), 0.0f, 1e-3f) << "yaw " << yaw;
      EXPECT_NEAR(math::DeltaAngle(e.z, 0), 0.0f, 1e-3f);
    }
  }
}

TEST(EulerTest, AxesFollowTheLeftHandedConvention) {
  auto near = [](const Vector3& a, const Vector3& b) { return glm::length(a - b) < 1e-5f; };
  EXPECT_TRUE(near(math::Euler(0, 90, 0) * math::Forward(), {1, 0, 0}));   // yaw right
  EXPECT_TRUE(near(math::Euler(90, 0, 0) * math::Forward(), {0, -1, 0}));  // positive pitch looks down
  EXPECT_TRUE(near(math::Euler(0, 0, 90) * math::Right(), {0, 1, 0}));
  // Order: z first, then x, then y.
  Quaternion q = math::Euler(30, 60, 20);
  Quaternion manual = math::AngleAxis(60, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(20, {0, 0, 1});
  EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.0f, 1e-6f);
  Vector3 back = math::EulerAngles(q);
  EXPECT_NEAR(back.x, 30, 1e-3f);
  EXPECT_NEAR(back.y, 60, 1e-3f);
  EXPECT_NEAR(back.z, 20, 1e-3f);
}

TEST(EulerTest, LookRotationAimsZAlongForward) {
  // The sun at 6, 12 and 18 o'clock: rising in the east, overhead, setting in the west.
  struct Case {
    Vector3 dir;
    float pitch;
  } cases[] = {{{0, 0, 1}, 0}, {{1, 0, 0}, 0}, {{0, -1, 0.0001f}, 90}, {{-1, -1, 0}, 45}};
  for (const auto& c : cases) {
    Quaternion q = math::LookRotation(c.dir);
    Vector3 f = q * math::Forward();
    EXPECT_NEAR(glm::length(f - math::Normalized(c.dir)), 0.0f, 1e-4f);
    EXPECT_NEAR((q * math::Right()).y, 0.0f, 1e-4f);  // no roll
    EXPECT_NEAR(math::EulerAngles(q).x, c.pitch, 1e-2f);
  }
}

TEST(TransformTest, WorldPoseThroughParentsAndReparenting) {
  World w;
  GameObject* parent = GameObject::Create("p");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  GameObject* child = GameObject::Create("c", parent->transform());
  child->transform()->SetLocalPosition({0, 0, 1});
  EXPECT_NEAR(glm::length(child->transform()->position() - Vector3(11, 0, 0)), 0, 1e-5f);
  child->transform()->SetParent(nullptr, true);
  EXPECT_NEAR(glm::length(child->transform()->position() - Vector3(11, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(child->transform()->eulerAngles().y, 90, 1e-3f);
  child->transform()->SetParent(parent->transform(), false);
  EXPECT_NEAR(glm::length(child->transform()->localPosition() - Vector3(11, 0, 0)), 0, 1e-5f);
  EXPECT_EQ(parent->transform()->Find("c"), child->transform());
  EXPECT_EQ(w.FindByPath("p/c"), child);
}

TEST(RandomTest, RangesAndInjection) {
  RandomStream r(42);
  for (int i = 0; i < 1000; ++i) {
    int v = r.Range(1, 100);
    EXPECT_GE(v, 1);
    EXPECT_LT(v, 100);
    float f = r.Range(2.0f, 3.0f);
    EXPECT_GE(f, 2.0f);
    EXPECT_LE(f, 3.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);
  r.InjectInts({99, 1});
  EXPECT_EQ(r.Range(1, 100), 99);
  EXPECT_EQ(r.Range(1, 100), 1);
  r.InjectFloats({0.25f, 2.5f});
  EXPECT_FLOAT_EQ(r.Value(), 0.25f);
  EXPECT_FLOAT_EQ(r.Range(2.0f, 3.0f), 2.5f);
  RandomStream a(7), b(7);
  EXPECT_EQ(a.NextU64(), b.NextU64());
}

// Game code indexes arrays with draws, so an injected draw outside the range asked for must
// stop the test at the draw, not read past an array.
TEST(RandomDeathTest, AnInjectedDrawOutsideItsRangeStopsTheProgram) {
  struct Case {
    const char* what;
    std::function<void(RandomStream&)> draw;
  } cases[] = {
      {"0 for 1..99", [](RandomStream& r) { r.InjectInts({0}); r.Range(1, 100); }},
      {"the excluded top", [](RandomStream& r) { r.InjectInts({100}); r.Range(1, 100); }},
      {"not min of an empty range", [](RandomStream& r) { r.InjectInts({3}); r.Range(2, 2); }},
      {"a value above 1", [](RandomStream& r) { r.InjectFloats({1.5f}); r.Value(); }},
      {"a float below its range", [](RandomStream& r) { r.InjectFloats({1.0f}); r.Range(2.0f, 3.0f); }},
      {"not a number", [](RandomStream& r) { r.InjectFloats({std::nanf("")}); r.Value(); }},
  };
  for (const Case& c : cases) {
    RandomStream r(1);
    EXPECT_DEATH(c.draw(r), "injected draw") << c.what;
  }
}

TEST(RandomTest, NamedStreamsAreIndependent) {
  World w;
  w.SetSeed(5);
  int first = w.RandomNamed("customers").Range(0, 1000000);
  World w2;
  w2.SetSeed(5);
  w2.RandomNamed("incidents").Range(0, 10);  // a draw elsewhere does not shift the customers stream
  EXPECT_EQ(w2.RandomNamed("customers").Range(0, 1000000), first);
}

}  // namespace
}  // namespace nk
