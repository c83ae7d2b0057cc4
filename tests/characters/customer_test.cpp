// Customers on a real navmesh: the walk to the seat and the proposal, paying and its reaction,
// running off and the punch that makes a runaway pay, anger and its effect.
#include <gtest/gtest.h>

#include "characters/customer_reaction_canvas_script.h"
#include "people_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/tween.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/core/layers.h"
#include "platform/ui/text.h"

namespace nk::test {
namespace {

class CustomerTest : public PeopleTest {
 protected:
  // A registered set, the café open, and the first customer the set calls, seated.
  CustomerNPCScript* SeatedCustomer(TestSet& t) {
    BuildNavMesh();
    Wake();
    CustomerNPCScript* c = nullptr;
    EXPECT_TRUE(RunFor(5, [&] { return (c = t.set->customer.Get()) != nullptr; }));
    if (!c) return nullptr;
    EXPECT_TRUE(RunFor(30, [&] { return c->state == CustomerState::OnPC; }));
    return c;
  }
  static std::string ReactionText(CustomerNPCScript* c) { return c->reactionCanvas->bayarText->text; }
  static bool ReactionShown(CustomerNPCScript* c) { return c->reactionCanvas->gameObject()->activeSelf(); }
};

// A free set of an open café calls a customer from the street; it walks round the carved chair,
// sits exactly on the seat and asks for the package it drew.
TEST_F(CustomerTest, WalksFromTheStreetToTheSeatSitsAndProposesItsPackage) {
  TestSet t = MakeSet({0, 0, 3});
  BuildNavMesh();
  Inject("spawner", {60, 0, 1});  // an ordinary draw, the first look, the second street point
  Wake();
  ASSERT_TRUE(RunFor(5, [&] { return t.set->customer.Get() != nullptr; }));
  CustomerNPCScript* c = t.set->customer.Get();
  EXPECT_EQ(t.set->State(), PCState::Reserved);
  EXPECT_EQ(c->exitTarget.Get(), street2);
  EXPECT_EQ(c->target.Get(), t.seat);
  EXPECT_LT(math::HorizontalDistance(c->transform()->position(), street2->position()), 0.5f);
  EXPECT_GE(c->nmAgent->avoidancePriority, 0);
  EXPECT_LE(c->nmAgent->avoidancePriority, 99);
  EXPECT_FALSE(c->reactionCanvas->gameObject()->activeSelf());

  world->RandomNamed("customers").InjectInts({1});  // the second package
  bool walked = false;
  const int64_t setOff = Time::frameCount();
  ASSERT_TRUE(RunFor(30, [&] {
    walked |= c->anim->IsInState("walk");
    return c->state == CustomerState::OnPC;
  }));
  EXPECT_TRUE(walked);
  // Walked all the way at its own pace: 11 m at 1.6 m/s, less the last 1.5 m.
  EXPECT_GT(Time::frameCount() - setOff, 5 * 60);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(c->transform()->position(), t.seat->position());
  EXPECT_FALSE(c->nmAgent->enabled());
  EXPECT_FALSE(c->coll->enabled());
  EXPECT_TRUE(c->anim->GetBool("Sit"));
  EXPECT_TRUE(c->sfx->isPlaying());
  EXPECT_TRUE(c->sfx->clip == c->sitSounds[0] || c->sfx->clip == c->sitSounds[1]);
  EXPECT_EQ(t.set->State(), PCState::WaitBilling);
  EXPECT_FLOAT_EQ(t.set->billingDuration, 8);
  Frames(5);
  EXPECT_TRUE(c->anim->IsInState("sit"));
}

// The endings that pay: the amount is the price rule's, shown over the head as "Lp" and the
// short number, hidden again after a while; then the customer walks out and is gone.
struct PayCase {
  const char* name;
  bool sultan;
  bool angry;
  bool night;
  float expected;  // package 5 s, Lp100, no bonus
};
class CustomerPaysTest : public CustomerTest, public ::testing::WithParamInterface<PayCase> {};

TEST_P(CustomerPaysTest, PaysByTheRuleShowsTheAmountAndWalksOut) {
  const PayCase& k = GetParam();
  gm->IsSultan = true;
  TestSet t = MakeSet({0, 0, 3});
  Inject("spawner", {k.sultan ? 0 : 60, 0, 0});  // rich or ordinary, the first template and street point
  Inject("customers", {0, 0});                   // its avoidance priority, the first package
  CustomerNPCScript* c = SeatedCustomer(t);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->isSultan, k.sultan);
  c->percentageChanceKabur = 0;  // stays to pay
  clock->SetIsNight(k.night);
  if (k.angry) c->SetAngry(true);
  const float before = gm->Money();
  t.set->AcceptBilling();
  ASSERT_TRUE(RunFor(7, [&] { return c->state == CustomerState::Exit; }));
  EXPECT_EQ(t.set->State(), PCState::Standby);
  EXPECT_FLOAT_EQ(gm->Money() - before, k.expected);
  EXPECT_TRUE(ReactionShown(c));
  EXPECT_EQ(ReactionText(c), "Lp" + CustomerReactionCanvasScript::ConvertNumber(k.expected));
  EXPECT_TRUE(c->nmAgent->enabled());
  EXPECT_TRUE(c->coll->enabled());
  EXPECT_FALSE(c->anim->GetBool("Sit"));
  Seconds(c->reactionCanvas->activeDuration + 0.1f);
  EXPECT_FALSE(ReactionShown(c));
  Ref<CustomerNPCScript> gone(c);
  ASSERT_TRUE(RunFor(30, [&] { return !gone; }));
}

INSTANTIATE_TEST_SUITE_P(Endings, CustomerPaysTest,
                         ::testing::Values(PayCase{"ordinary", false, false, false, 100},
                                           PayCase{"angry", false, true, false, 75},
                                           PayCase{"rich", true, false, false, 200},
                                           PayCase{"richAtNight", true, false, true, 220}),
                         [](const auto& p) { return std::string(p.param.name); });

// A customer who starts playing with the internet down is angry and pays three quarters, unless
// the internet is back before its time is up.
TEST_F(CustomerTest, AnOutageAtTheStartCostsAQuarterUnlessRepairedInTime) {
  for (bool repaired : {false, true}) {
    SCOPED_TRACE(repaired);
    TestSet t = MakeSet({repaired ? 4.0f : -4.0f, 0, 3});
    Inject("spawner", {60, 0, 0});
    Inject("customers", {0, 0});
    CustomerNPCScript* c = SeatedCustomer(t);
    ASSERT_NE(c, nullptr);
    c->percentageChanceKabur = 0;
    gm->SetIsInternetMati(true);
    const float before = gm->Money();
    t.set->AcceptBilling();
    EXPECT_TRUE(c->IsAngry());
    if (repaired) {
      Seconds(1);
      gm->SetIsInternetMati(false);
      EXPECT_FALSE(c->IsAngry());
    }
    ASSERT_TRUE(RunFor(7, [&] { return c->state == CustomerState::Exit; }));
    EXPECT_FLOAT_EQ(gm->Money() - before, repaired ? 100.0f : 75.0f);
    // The next round gets a café of its own set only.
    gm->SetIsInternetMati(false);
    gm->computers.clear();
    t.set->transform()->parent()->gameObject()->SetActive(false);
  }
}

// The end-of-billing draw sends the customer running: it moves to the punchable layer and tag
// and runs at its running speed; a punch before the street makes it pay once, never twice.
TEST_F(CustomerTest, ARunawayPunchedTwicePaysOnce) {
  TestSet t = MakeSet({0, 0, 3});
  Inject("spawner", {60, 0, 0});
  Inject("customers", {0, 0});  // its avoidance priority, then the first package
  CustomerNPCScript* c = SeatedCustomer(t);
  ASSERT_NE(c, nullptr);
  c->percentageChanceKabur = 100;  // above every draw from 1 to 99
  const float before = gm->Money();
  t.set->AcceptBilling();
  ASSERT_TRUE(RunFor(7, [&] { return c->state == CustomerState::Exit; }));
  EXPECT_FLOAT_EQ(gm->Money(), before);
  EXPECT_TRUE(c->CompareTag("CustomerKabur"));
  EXPECT_EQ(c->gameObject()->layer(), Layers::NameToLayer("InteractableNPC"));
  EXPECT_FLOAT_EQ(c->nmAgent->speed, c->kaburMoveSpeed);
  EXPECT_FLOAT_EQ(c->anim->GetFloat("Speed"), 1);
  EXPECT_FLOAT_EQ(c->billingDur, 5);
  Frames(20);
  EXPECT_TRUE(c->anim->IsInState("run"));

  c->DitonjokPasKabur();
  EXPECT_FLOAT_EQ(gm->Money(), before + 100);
  EXPECT_TRUE(c->isPunched);
  EXPECT_TRUE(ReactionShown(c));
  EXPECT_EQ(ReactionText(c), "Lp100");
  c->DitonjokPasKabur();
  EXPECT_FLOAT_EQ(gm->Money(), before + 100);
  // It keeps running to the street and is gone.
  Ref<CustomerNPCScript> gone(c);
  ASSERT_TRUE(RunFor(20, [&] { return !gone; }));
  EXPECT_FLOAT_EQ(gm->Money(), before + 100);
}

TEST_F(CustomerTest, ARunawayThatReachesTheStreetFirstIsNeverPaidFor) {
  TestSet t = MakeSet({0, 0, 3});
  Inject("spawner", {60, 0, 0});
  Inject("customers", {0, 0});  // its avoidance priority, then the first package
  CustomerNPCScript* c = SeatedCustomer(t);
  ASSERT_NE(c, nullptr);
  c->percentageChanceKabur = 100;
  const float before = gm->Money();
  t.set->AcceptBilling();
  Ref<CustomerNPCScript> gone(c);
  ASSERT_TRUE(RunFor(30, [&] { return !gone; }));
  EXPECT_FLOAT_EQ(gm->Money(), before);
}

// Sent running by a fight, a ghost or a teacher, a customer cannot be punched into paying, even
// one that was running from its billing before.
TEST_F(CustomerTest, RunningForAnyOtherReasonItCannotBeMadeToPay) {
  Wake();
  for (bool billedFirst : {false, true}) {
    SCOPED_TRACE(billedFirst);
    auto* c = world->Instantiate(Template("Customer"))->GetComponent<CustomerNPCScript>();
    if (billedFirst) {
      c->Kabur(5, 0);
      EXPECT_TRUE(c->CanBePunchedToPay());
    }
    c->Kabur();
    const float before = gm->Money();
    c->DitonjokPasKabur();
    EXPECT_FLOAT_EQ(gm->Money(), before);
    EXPECT_FALSE(c->CanBePunchedToPay());
    EXPECT_FALSE(ReactionShown(c));
    Destroy(c->gameObject());
  }
}

// The steam over an angry head comes on every time the customer gets angry, not only the first.
TEST_F(CustomerTest, AngerSwitchesItsEffectOnAndOffEveryTime) {
  auto* c = world->Instantiate(Template("Customer"))->GetComponent<CustomerNPCScript>();
  ASSERT_EQ(c->marahParticles.size(), 1u);
  ParticleSystem* steam = c->marahParticles[0].Get();
  EXPECT_FALSE(c->IsAngry());
  EXPECT_FALSE(steam->isPlaying());
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    c->SetAngry(true);
    EXPECT_TRUE(c->IsAngry());
    EXPECT_TRUE(steam->gameObject()->activeInHierarchy());
    EXPECT_TRUE(steam->isPlaying());
    c->SetAngry(false);
    EXPECT_FALSE(c->IsAngry());
    EXPECT_FALSE(steam->isEmitting());
  }
  // The property is the flag alone.
  c->SetIsAngry(true);
  EXPECT_TRUE(c->IsAngry());
  EXPECT_FALSE(steam->isEmitting());
}

// A customer whose seat is lost waits for its set to send it away; one whose set is gone walks
// back out by itself rather than waiting for ever.
TEST_F(CustomerTest, LosingItsSeatItWaitsLosingItsSetItLeaves) {
  TestSet t = MakeSet({0, 0, 3});
  BuildNavMesh();
  Wake();
  ASSERT_TRUE(RunFor(5, [&] { return t.set->customer.Get() != nullptr; }));
  CustomerNPCScript* c = t.set->customer.Get();
  Frames(30);
  Destroy(t.seat->gameObject());
  Seconds(15);
  EXPECT_EQ(c->state, CustomerState::WalkToPC);
  EXPECT_EQ(t.set->State(), PCState::Reserved);
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway"), 0);

  Destroy(t.set->transform()->parent()->gameObject());
  Frames(2);
  EXPECT_EQ(c->state, CustomerState::Exit);
  Ref<CustomerNPCScript> gone(c);
  ASSERT_TRUE(RunFor(20, [&] { return !gone; }));
}

// Rich customers and schoolboys hold a place in their limit until they are gone, at the exit or
// any other way; ordinary customers hold none.
TEST_F(CustomerTest, PlacesInTheLimitsAreFreedWhenTheCustomerIsGone) {
  struct Case {
    const char* name;
    int draw;
    bool atExit;
    int sultan, smp;  // counters while it is there
  } cases[] = {
      {"rich at the exit", 0, true, 1, 0},     {"rich destroyed", 0, false, 1, 0},
      {"schoolboy at the exit", 30, true, 0, 1}, {"schoolboy destroyed", 30, false, 0, 1},
      {"ordinary", 60, true, 0, 0},
  };
  gm->IsSultan = true;
  TestSet t = MakeSet({0, 0, 3}, false);
  BuildNavMesh();
  Wake();
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Inject("spawner", {k.draw, 0, 0});
    GameObject* go = spawner->SpawnCustomer(t.seat, t.smpSeat, t.set);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(spawner->currSultanSpawned, k.sultan);
    EXPECT_EQ(spawner->currBocahSMPSpawned, k.smp);
    Ref<GameObject> gone(go);
    if (k.atExit) {
      Frames(30);
      go->GetComponent<CustomerNPCScript>()->Exit();
    } else {
      Destroy(go);
    }
    ASSERT_TRUE(RunFor(20, [&] { return !gone; }));
    EXPECT_EQ(spawner->currSultanSpawned, 0);
    EXPECT_EQ(spawner->currBocahSMPSpawned, 0);
  }
}

}  // namespace
}  // namespace nk::test
