// The guard: from his post to every bomber in his area and one blow of his baton each, for as
// long as his pay lasts; unpaid he gives up, walks back and waits with his bubble until paid.
#include <gtest/gtest.h>

#include "platform/nav/nav_mesh_agent.h"
#include "threats_fixture.h"

namespace nk::test {
namespace {

class GuardTest : public ThreatsTest {
 protected:
  GuardTest() {
    BuildNavMesh();
    Wake();
  }
  int Blows() const { return world->Service<AudioSystem>().CountPlays("threat-satpam-blow"); }
  bool BubbleShown(const SatpamScript* g) const { return g->canvasReaction && g->canvasReaction->activeSelf(); }
  bool AtPost(const SatpamScript* g) const {
    return math::HorizontalDistance(g->transform()->position(), post->position()) < 0.05f;
  }
};

// One blow takes 100 hit points: a bomber with up to 100 falls to one, a tougher one takes
// more; each falls by the guard's hand, not his own bomb, and the guard goes back to his post.
TEST_F(GuardTest, OneBlowTakesAHundredHitPoints) {
  struct Case {
    float health;
    int blows;
  } cases[] = {{100, 1}, {1, 1}, {150, 2}};
  SatpamScript* guard = MakeGuard(true, 600);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    world->Service<AudioSystem>().ClearLog();
    BomberNPCScript* bomber = SendBomber();
    ASSERT_NE(bomber, nullptr);
    bomber->timeToExplode = 1000;
    bomber->hc->_health = c.health;
    Ref<BomberNPCScript> b(bomber);
    ASSERT_TRUE(RunFor(40, [&] { return b->IsDead(); })) << "state " << static_cast<int>(guard->State());
    EXPECT_EQ(Blows(), c.blows);
    EXPECT_FALSE(b->diedOfExploding);
    EXPECT_TRUE(guard->targetBomber.empty());
    EXPECT_TRUE(RunFor(20, [&] { return guard->State() == SatpamState::Idle; }));
    Seconds(guard->tweenToIdlePosDur);  // the glide onto the post
    EXPECT_TRUE(AtPost(guard));
    ASSERT_TRUE(RunFor(6, [&] { return !b; })) << "the body is removed";
  }
}

// Pay that runs out in the middle of a chase: he gives the bomber up, walks back to his post and
// waits there unpaid with his bubble, whatever the bomber does; paying him brings him back to
// work, and paying a working guard only adds to his time.
TEST_F(GuardTest, UnpaidMidChaseHeWalksBackAndWaitsUntilPaid) {
  SatpamScript* guard = MakeGuard(true, 600);
  BomberNPCScript* bomber = SendBomber();
  bomber->timeToExplode = 1000;
  Ref<BomberNPCScript> b(bomber);
  ASSERT_TRUE(RunFor(30, [&] { return guard->State() == SatpamState::RunToBomber; }));
  Seconds(0.5f);
  ASSERT_EQ(guard->State(), SatpamState::RunToBomber) << "still on his way";
  guard->timerPay = 0.1f;
  ASSERT_TRUE(RunFor(1, [&] { return guard->State() == SatpamState::WalkBack; }));
  EXPECT_TRUE(BubbleShown(guard)) << "asking for his pay on the way back";
  ASSERT_TRUE(RunFor(20, [&] { return guard->State() == SatpamState::Unpaid; }));
  Seconds(1);
  EXPECT_TRUE(AtPost(guard));
  EXPECT_TRUE(BubbleShown(guard));
  Seconds(10);
  EXPECT_EQ(guard->State(), SatpamState::Unpaid) << "a listed bomber is no business of an unpaid guard";
  EXPECT_EQ(Blows(), 0);
  ASSERT_TRUE(b && !b->IsDead());
  EXPECT_EQ(guard->targetBomber.size(), 1u) << "still listed";

  guard->PaySatpam(300);
  EXPECT_EQ(guard->State(), SatpamState::Idle);
  EXPECT_FALSE(BubbleShown(guard));
  ASSERT_TRUE(RunFor(30, [&] { return b->IsDead(); }));
  EXPECT_EQ(Blows(), 1);
  ASSERT_TRUE(RunFor(20, [&] { return guard->State() == SatpamState::Idle; }));

  const float left = guard->timerPay;
  guard->PaySatpam(300);
  EXPECT_EQ(guard->State(), SatpamState::Idle);
  EXPECT_NEAR(guard->timerPay, left + 300, 1e-3f);
}

// An idle guard whose pay runs out becomes unpaid at once; until then his time runs with the
// game's, and a guard not hired does nothing at all, not even count his time.
TEST_F(GuardTest, PaidTimeRunsOnlyForAHiredGuard) {
  SatpamScript* guard = MakeGuard(false, 30);
  BomberNPCScript* bomber = SendBomber();
  bomber->timeToExplode = 1000;
  Seconds(20);
  EXPECT_EQ(guard->State(), SatpamState::NotHired);
  EXPECT_FLOAT_EQ(guard->timerPay, 30);
  EXPECT_TRUE(AtPost(guard));
  guard->SetHiredAtStart();
  guard->timerPay = 0;
  Frames(1);
  EXPECT_EQ(guard->State(), SatpamState::Unpaid);
  EXPECT_TRUE(BubbleShown(guard));
  guard->PaySatpam(2);
  Seconds(1);
  EXPECT_NEAR(guard->timerPay, 1, 0.05f);
}

// Each bomber walking into the area is listed once, in order of arrival; one that dies is
// unlisted by his own death, and the guard works on the first.
TEST_F(GuardTest, TheAreaListsEachBomberOnceAndTheDeadAreUnlisted) {
  SatpamScript* guard = MakeGuard(false, 0);
  BomberNPCScript* first = SendBomber();
  Seconds(0.5f);
  BomberNPCScript* second = SendBomber();
  first->timeToExplode = second->timeToExplode = 1000;
  ASSERT_TRUE(RunFor(20, [&] { return guard->targetBomber.size() == 2; }));
  EXPECT_EQ(guard->targetBomber[0].Get(), first->transform());
  EXPECT_EQ(guard->targetBomber[1].Get(), second->transform());
  guard->SetTarget(first->transform());
  EXPECT_EQ(guard->targetBomber.size(), 2u);
  first->hc->SetHealth(0);
  ASSERT_EQ(guard->targetBomber.size(), 1u);
  EXPECT_EQ(guard->FirstBomber(), second->transform());
  EXPECT_EQ(guard->State(), SatpamState::NotHired) << "a death is no hiring";
}

}  // namespace
}  // namespace nk::test
