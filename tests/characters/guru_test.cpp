// The teacher: comes for a schoolboy, wherever he is by then, sends him running without pay and
// chases him out; with the schoolboy gone before it arrives, it walks back out.
#include <gtest/gtest.h>

#include "people_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"

namespace nk::test {
namespace {

class GuruTest : public PeopleTest {
 protected:
  // A schoolboy seated at a registered set, from the first street point, its package lasting
  // `billing` seconds; the teacher will come when the billing is accepted.
  CustomerNPCScript* SeatedSchoolboy(TestSet& t, float billing) {
    gm->_billings = {Billing{billing, 10, 100}};
    gm->guruSpawnShance = 100;
    BuildNavMesh();
    Inject("spawner", {30, 0, 0});
    Wake();
    CustomerNPCScript* c = nullptr;
    EXPECT_TRUE(RunFor(5, [&] { return (c = t.set->customer.Get()) != nullptr; }));
    if (!c) return nullptr;
    EXPECT_TRUE(c->isBocahSMP);
    EXPECT_TRUE(RunFor(30, [&] { return c->state == CustomerState::OnPC; }));
    return c;
  }
  GuruNPCScript* OnlyTeacher() {
    auto all = All<GuruNPCScript>();
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? nullptr : all[0];
  }
};

TEST_F(GuruTest, FetchesASeatedSchoolboyWhoRunsOffUnpaidAndChasesHimOut) {
  TestSet t = MakeSet({0, 0, 3});
  CustomerNPCScript* boy = SeatedSchoolboy(t, 60);
  ASSERT_NE(boy, nullptr);
  EXPECT_EQ(boy->target.Get(), t.smpSeat);
  const float before = gm->Money();
  Inject("spawner", {0, 1});  // the teacher from the other street point
  t.set->AcceptBilling();
  GuruNPCScript* g = OnlyTeacher();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->target.Get(), boy->transform());
  EXPECT_EQ(g->exitTarget.Get(), street2);
  ASSERT_TRUE(RunFor(20, [&] { return g->isChasing; }));
  EXPECT_TRUE(g->_audio->isPlaying());
  EXPECT_FLOAT_EQ(g->nmAgent->speed, g->kaburMoveSpeed);
  EXPECT_FLOAT_EQ(g->anim->GetFloat("Speed"), 1);
  EXPECT_EQ(t.set->State(), PCState::Standby);
  EXPECT_EQ(t.set->customer.Get(), nullptr);
  EXPECT_EQ(boy->state, CustomerState::Exit);
  EXPECT_FALSE(boy->CanBePunchedToPay());
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway"), 0);

  // The chase ends with both of them gone, the teacher in the frame it notices.
  Ref<CustomerNPCScript> boyRef(boy);
  Ref<GuruNPCScript> teacher(g);
  ASSERT_TRUE(RunFor(30, [&] { return !boyRef; }));
  Frames(1);
  EXPECT_FALSE(teacher);
  EXPECT_FLOAT_EQ(gm->Money(), before);
}

// He has paid and is on his way out when the teacher reaches him: he is sent running all the same.
TEST_F(GuruTest, CatchesASchoolboyAlreadyWalkingOut) {
  TestSet t = MakeSet({0, 0, 3});
  CustomerNPCScript* boy = SeatedSchoolboy(t, 2);
  ASSERT_NE(boy, nullptr);
  boy->percentageChanceKabur = 0;
  Inject("spawner", {0, 0});  // the teacher comes in by the street point the boy leaves by
  t.set->AcceptBilling();
  GuruNPCScript* g = OnlyTeacher();
  ASSERT_NE(g, nullptr);
  ASSERT_TRUE(RunFor(5, [&] { return boy->state == CustomerState::Exit; }));
  EXPECT_FALSE(g->isChasing);
  EXPECT_FLOAT_EQ(boy->anim->GetFloat("Speed"), 0);  // walking
  ASSERT_TRUE(RunFor(20, [&] { return g->isChasing; }));
  EXPECT_FLOAT_EQ(boy->anim->GetFloat("Speed"), 1);  // running now
  EXPECT_FLOAT_EQ(boy->nmAgent->speed, boy->kaburMoveSpeed);
  Ref<GuruNPCScript> teacher(g);
  ASSERT_TRUE(RunFor(30, [&] { return !teacher; }));
}

// The schoolboy is gone before the teacher gets to him: it turns and walks back to its street.
TEST_F(GuruTest, ATeacherWhoseSchoolboyIsGoneWalksBackOut) {
  TestSet t = MakeSet({0, 0, 3}, false);
  BuildNavMesh();
  Wake();
  GameObject* boy = world->Instantiate(Template("CustomerSMP"), t.smpSeat->position(), Quaternion(1, 0, 0, 0));
  boy->GetComponent<CustomerNPCScript>()->SetTarget(t.smpSeat, t.set, street1);
  Inject("spawner", {0, 1});
  spawner->SpawnGuru(boy->transform(), t.set);
  GuruNPCScript* g = OnlyTeacher();
  ASSERT_NE(g, nullptr);
  Seconds(2);
  const float walkedIn = math::HorizontalDistance(g->transform()->position(), street2->position());
  EXPECT_GT(walkedIn, 1.5f);
  Destroy(boy);
  Frames(2);
  EXPECT_EQ(g->state, CustomerState::Exit);
  EXPECT_FALSE(g->isChasing);
  Ref<GuruNPCScript> teacher(g);
  ASSERT_TRUE(RunFor(10, [&] { return !teacher; }));
}

}  // namespace
}  // namespace nk::test
