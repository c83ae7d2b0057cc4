// Nobody gets stuck: a walker whose way is blocked by furniture plans again, gets back onto the
// floor, and at last is moved to its goal with a log line; a walker on a long detour is left be.
#include <gtest/gtest.h>

#include <cmath>

#include "people_fixture.h"
#include "platform/core/log.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk::test {
namespace {

class StuckTest : public PeopleTest {
 protected:
  // A wall of tables across the floor at z = 0, from x = -10 to `toX`; beyond it a gap.
  void TableWall(float toX) {
    for (float x = -9.4f; x < toX; x += 1.2f) Block({x, 0, 0}, {1.3f, 0.8f, 0.7f}, "WallTable");
  }
};

// The street is walled off from the set by tables: the customer walks up to them, is moved to
// its seat in the end and proposes; sent away, it is moved back out to the street the same way.
TEST_F(StuckTest, AWalledOffCustomerIsMovedToItsSeatAndBackToTheStreet) {
  TableWall(10.5f);
  TestSet t = MakeSet({0, 0, 3});
  BuildNavMesh();
  Wake();
  ASSERT_TRUE(RunFor(5, [&] { return t.set->customer.Get() != nullptr; }));
  CustomerNPCScript* c = t.set->customer.Get();
  // Well before the watchdog's last step it has not been moved.
  Seconds(4);
  EXPECT_EQ(c->state, CustomerState::WalkToPC);
  EXPECT_LT(c->transform()->position().z, 0.0f);
  // Each new plan may find a closer spot along the wall first; in the end it is moved.
  ASSERT_TRUE(RunFor(30, [&] { return c->state == CustomerState::OnPC; }));
  EXPECT_GE(log.Count(LogLevel::Info, "makes no headway towards its seat; planning again"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway towards its seat"), 1);
  EXPECT_EQ(c->transform()->position(), t.seat->position());
  EXPECT_EQ(t.set->State(), PCState::WaitBilling);

  t.set->RejectBilling();
  Ref<CustomerNPCScript> gone(c);
  ASSERT_TRUE(RunFor(30, [&] { return !gone; }));
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway towards the exit"), 1);
}

// A wall with a gap at its far end: the way round walks away from the seat for a while, yet the
// path shrinks all along, so the customer gets there on foot.
TEST_F(StuckTest, ALongDetourIsNotMistakenForBeingStuck) {
  TableWall(7.0f);
  TestSet t = MakeSet({-6, 0, 3});
  BuildNavMesh();
  Inject("spawner", {60, 0, 0});  // from the street point at x = -4
  Wake();
  ASSERT_TRUE(RunFor(5, [&] { return t.set->customer.Get() != nullptr; }));
  CustomerNPCScript* c = t.set->customer.Get();
  float furthestX = c->transform()->position().x;
  ASSERT_TRUE(RunFor(40, [&] {
    furthestX = std::max(furthestX, c->transform()->position().x);
    return c->state == CustomerState::OnPC;
  }));
  EXPECT_GT(furthestX, 7.0f);  // it went through the gap
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway"), 0);
}

// Walls across the floor with their gaps at alternate ends: the way to the seat and back out
// bends more often than the crowd looks ahead, and for stretches leads away from the goal.
// Walking all the while, the customer is never taken for stuck, either way.
TEST_F(StuckTest, AWindingWayInAndOutIsNotMistakenForBeingStuck) {
  for (int i = 0; i < 4; ++i) {
    const float z = -5.5f + 2.4f * static_cast<float>(i);
    const float gapX = i % 2 == 0 ? 8.5f : -8.5f;  // the gap's middle
    for (float x = -9.4f; x < 9.5f; x += 1.2f)
      if (std::abs(x - gapX) > 1.2f) Block({x, 0, z}, {1.3f, 0.8f, 0.4f}, "WallTable");
  }
  TestSet t = MakeSet({0, 0, 6});
  BuildNavMesh();
  Inject("spawner", {60, 0, 0});
  Wake();
  ASSERT_TRUE(RunFor(5, [&] { return t.set->customer.Get() != nullptr; }));
  CustomerNPCScript* c = t.set->customer.Get();
  ASSERT_TRUE(RunFor(60, [&] { return c->state == CustomerState::OnPC; }));
  t.set->RejectBilling();
  Ref<CustomerNPCScript> gone(c);
  ASSERT_TRUE(RunFor(60, [&] { return !gone; }));
  EXPECT_EQ(log.Count(LogLevel::Info, "makes no headway"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway"), 0);
}

// Children and teachers have the same watchdog: walled off, each still reaches its goal.
TEST_F(StuckTest, WalledOffChildrenAndTeachersReachTheirGoalsToo) {
  TableWall(10.5f);
  TestSet t = MakeSet({0, 0, 3}, false);
  BuildNavMesh();
  Wake();
  GameObject* kid = spawner->SpawnBocahNonton(t.bocahPos1, t.set);
  ASSERT_NE(kid, nullptr);
  auto* b = kid->GetComponent<BocahNPCScript>();
  // A schoolboy sitting at the set for the teacher to fetch.
  GameObject* boy = world->Instantiate(Template("CustomerSMP"), t.smpSeat->position(), Quaternion(1, 0, 0, 0));
  auto* s = boy->GetComponent<CustomerNPCScript>();
  s->SetTarget(t.smpSeat, t.set, street1);
  spawner->SpawnGuru(boy->transform(), t.set);
  GuruNPCScript* g = All<GuruNPCScript>().at(0);
  ASSERT_TRUE(RunFor(40, [&] { return b->state == CustomerState::OnPC && g->isChasing; }));
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway towards its spot"), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway towards its schoolboy"), 1);
}

// The watchdog alone: an agent that cannot even stand on the mesh is moved in three steps of
// `stepSeconds`, and headway at any time starts the count again.
TEST_F(StuckTest, TheWatchdogStepsUpOnlyWithoutHeadway) {
  GameObject* go = GameObject::Create("Walker");
  Transform* self = go->transform();
  StuckWatchdog w;
  const Vector3 goal(5, 0, 0);
  auto run = [&](float seconds) {
    StuckWatchdog::Action last = StuckWatchdog::Action::None;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      StuckWatchdog::Action a = w.Tick(nullptr, self, goal, 1.0f / 60, "Walker", "its goal");
      if (a != StuckWatchdog::Action::None) last = a;
    }
    return last;
  };
  EXPECT_EQ(run(2.9f), StuckWatchdog::Action::None);
  EXPECT_EQ(run(0.2f), StuckWatchdog::Action::Replanned);
  // Headway: a step of half a metre towards the goal starts the count again.
  self->SetPosition({0.5f, 0, 0});
  EXPECT_EQ(run(2.9f), StuckWatchdog::Action::None);
  EXPECT_EQ(run(3.2f), StuckWatchdog::Action::Nudged);
  EXPECT_EQ(run(3.0f), StuckWatchdog::Action::MovedToGoal);
  EXPECT_EQ(self->position(), goal);
  // A goal that moves is judged afresh.
  Vector3 moving(0, 0, 8);
  for (int i = 0; i < 20 * 60; ++i) {
    moving.x += 0.01f;
    EXPECT_EQ(w.Tick(nullptr, self, moving, 1.0f / 60, "Walker", "its goal"), StuckWatchdog::Action::None) << i;
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace nk::test
