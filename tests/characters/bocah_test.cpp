// Children: walking to their point beside a customer, watching, a pair's fight and its end by a
// hit, a watcher hit away; and the phone build's slow-down of every kind of walker.
#include <gtest/gtest.h>

#include "core/mobile_balancing_manager.h"
#include "people_fixture.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace nk::test {
namespace {

class BocahTest : public PeopleTest {
 protected:
  // A seated customer at a registered set, long billing, accepted with the given chances.
  CustomerNPCScript* Playing(TestSet& t, float watchChance, float fightChance) {
    gm->_billings = {Billing{120, 10, 100}};
    BuildNavMesh();
    Inject("spawner", {60, 0, 0});
    Wake();
    CustomerNPCScript* c = nullptr;
    EXPECT_TRUE(RunFor(5, [&] { return (c = t.set->customer.Get()) != nullptr; }));
    if (!c) return nullptr;
    EXPECT_TRUE(RunFor(30, [&] { return c->state == CustomerState::OnPC; }));
    gm->percentageChanceSpawnBocahNonton = watchChance;
    gm->percentageChanceSpawnBocahBerantem = fightChance;
    t.set->AcceptBilling();
    return c;
  }
};

// One child comes to watch: it walks to its point, stands exactly there with its collider on so
// it can be punched, and watches; hit, it is forgotten by the set, calms the customer and runs.
TEST_F(BocahTest, AWatcherWalksToItsPointAndRunsOffWhenHit) {
  TestSet t = MakeSet({0, 0, 3});
  CustomerNPCScript* c = Playing(t, 100, 0);
  ASSERT_NE(c, nullptr);
  BocahNPCScript* kid = t.set->bocah1.Get();
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(spawner->currBocahSDSpawned, 1);
  Transform* point = kid->target.Get();
  EXPECT_TRUE(point == t.bocahPos1 || point == t.bocahPos2);
  ASSERT_TRUE(RunFor(20, [&] { return kid->state == CustomerState::OnPC; }));
  EXPECT_EQ(kid->transform()->position(), point->position());
  EXPECT_FALSE(kid->nmAgent->enabled());
  EXPECT_TRUE(kid->coll->enabled());
  // Standing, it may touch the table beside it: its body keeps out of contacts meanwhile.
  EXPECT_FALSE(kid->body->detectCollisions);
  EXPECT_TRUE(kid->anim->GetBool("Nonton"));
  Frames(5);
  EXPECT_TRUE(kid->anim->IsInState("watch"));

  c->SetAngry(true);
  kid->BocahDipukulKabur();
  EXPECT_TRUE(kid->udhDipukul);
  EXPECT_EQ(t.set->bocah1.Get(), nullptr);
  EXPECT_FALSE(c->IsAngry());
  EXPECT_EQ(kid->state, CustomerState::Exit);
  EXPECT_TRUE(kid->body->detectCollisions);
  EXPECT_FLOAT_EQ(kid->nmAgent->speed, kid->kaburMoveSpeed);
  EXPECT_FALSE(kid->anim->GetBool("Nonton"));
  EXPECT_EQ(kid->sfx->oneShotCount(), 1u);
  Ref<BocahNPCScript> gone(kid);
  ASSERT_TRUE(RunFor(20, [&] { return !gone; }));
  EXPECT_EQ(spawner->currBocahSDSpawned, 0);
}

// Two children at one set fight, facing each other; a hit on either ends the café-wide fight:
// both run off and every set is free again.
TEST_F(BocahTest, APairFightsFacingEachOtherAndAHitOnEitherEndsIt) {
  TestSet t = MakeSet({0, 0, 3});
  ASSERT_NE(Playing(t, 0, 100), nullptr);
  ASSERT_TRUE(RunFor(30, [&] { return gm->IsLagiBerantem(); }));
  BocahNPCScript* a = t.set->bocah1.Get();
  BocahNPCScript* b = t.set->bocah2.Get();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(spawner->currBocahSDSpawned, 2);
  for (BocahNPCScript* k : {a, b}) {
    BocahNPCScript* other = k == a ? b : a;
    EXPECT_EQ(k->state, CustomerState::Berantem);
    EXPECT_TRUE(k->anim->GetBool("Berantem"));
    EXPECT_GE(k->anim->GetInteger("StartBerantem"), 0);
    EXPECT_LE(k->anim->GetInteger("StartBerantem"), 2);
    Vector3 towards = other->transform()->position() - k->transform()->position();
    towards.y = 0;
    EXPECT_GT(glm::dot(glm::normalize(towards), k->transform()->forward()), 0.999f);
    EXPECT_NEAR(k->transform()->forward().y, 0.0f, 1e-5f);
  }
  Frames(5);
  EXPECT_TRUE(a->anim->IsInState("fight"));

  b->BocahDipukulKabur();
  EXPECT_FALSE(gm->IsLagiBerantem());
  EXPECT_EQ(t.set->State(), PCState::Standby);
  for (BocahNPCScript* k : {a, b}) {
    EXPECT_EQ(k->state, CustomerState::Exit);
    EXPECT_FALSE(k->anim->GetBool("Berantem"));
  }
  Ref<BocahNPCScript> ra(a), rb(b);
  ASSERT_TRUE(RunFor(20, [&] { return !ra && !rb; }));
  EXPECT_EQ(spawner->currBocahSDSpawned, 0);
}

// On the phone build people move slower: children walk and run slower, customers only run
// slower, teachers keep their pace.
TEST_F(BocahTest, TheBalancingSlowDownReachesEachKindAsItShould) {
  auto* balancing = GameObject::Create("Balancing")->AddComponent<MobileBalancingManager>();
  balancing->NPC_SpeedReductionPercent = 30;
  gm->mobileBalancingManager = balancing;
  Wake();
  struct Case {
    const char* templ;
    float walkFactor, runFactor;
  } cases[] = {{"Bocah", 0.7f, 0.7f}, {"Customer", 1.0f, 0.7f}, {"Guru", 1.0f, 1.0f}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.templ);
    GameObject* templ = Template(k.templ);
    auto* base = templ->GetComponent<SpecialNPCParentScript>();
    const float walk = templ->GetComponent<NavMeshAgent>()->speed;
    const float run = base->kaburMoveSpeed;
    GameObject* go = world->Instantiate(templ, Vector3(0, 0, 0), Quaternion(1, 0, 0, 0));
    auto* p = go->GetComponent<SpecialNPCParentScript>();
    p->exitTarget = go->transform();  // leaves at once instead of walking anywhere
    Frames(1);
    EXPECT_NEAR(p->nmAgent->speed, walk * k.walkFactor, 1e-4f);
    EXPECT_NEAR(p->kaburMoveSpeed, run * k.runFactor, 1e-4f);
  }
}

}  // namespace
}  // namespace nk::test
