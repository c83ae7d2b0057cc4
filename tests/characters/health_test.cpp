// Health and the ragdoll: hits, one death, a dead body still sounding when struck, damage
// ignored while it cannot be taken; the bomber's bones held to the animation and out of every
// contact while he lives, loose at death and lying on the floor or the furniture, pushed away
// from the viewer, and the body removed with a puff after its delay.
#include <gtest/gtest.h>

#include "characters/character_pose.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_joint.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "threats_fixture.h"

namespace nk::test {
namespace {

class HealthTest : public ThreatsTest {
 protected:
  HealthTest() { Wake(); }
  // A bomber standing at `at`, going nowhere (a bomber in another state than walking is frozen).
  HealthController* StillBomber(const Vector3& at) {
    GameObject* go = Place("Bomber", at);
    go->GetComponent<BomberNPCScript>()->state = CustomerState::OnPC;
    go->GetComponent<NavMeshAgent>()->SetEnabled(false);
    return go->GetComponent<HealthController>();
  }
  struct Tally {
    int dead = 0, hit = 0;
  };
  void Listen(HealthController* hc, Tally& t) {
    hc->OnDead.AddListener([&t] { ++t.dead; });
    hc->OnHit.AddListener([&t] { ++t.hit; });
  }
  Transform* Hips(HealthController* hc) { return hc->mesh->Find("Hips"); }
};

// Every blow is a hit with a hurt sound until one takes the last point: one death, with the
// death sound; blows on the body are hits again and sound the death once more, and never a
// second death. While damage cannot be taken nothing at all happens.
TEST_F(HealthTest, OneDeathAndTheDeadStillSoundWhenStruck) {
  HealthController* hc = StillBomber({0, 0, 0});
  Tally t;
  Listen(hc, t);
  Frames(2);
  auto hurt = [&] { return Plays("threat-bomber-ouch-1") + Plays("threat-bomber-ouch-2"); };
  hc->canTakeDmg = false;
  hc->Damage(500);
  EXPECT_EQ(hc->Health(), 100);
  EXPECT_EQ(t.hit + t.dead + hurt(), 0) << "ignored completely";
  hc->canTakeDmg = true;
  for (int i = 0; i < 99; ++i) hc->Damage(1);
  EXPECT_EQ(hc->Health(), 1);
  EXPECT_EQ(t.hit, 99);
  EXPECT_EQ(hurt(), 99);
  EXPECT_EQ(t.dead, 0);
  hc->Damage(1);
  EXPECT_TRUE(hc->isDead);
  EXPECT_EQ(t.dead, 1);
  EXPECT_EQ(Plays("threat-bomber-death"), 1);
  hc->Damage(1);
  hc->Damage(100);
  EXPECT_EQ(t.dead, 1) << "one death";
  EXPECT_EQ(t.hit, 101);
  EXPECT_EQ(Plays("threat-bomber-death"), 3) << "the body sounds when struck";
  EXPECT_EQ(hurt(), 99);
}

// Alive, every bone is kinematic, takes part in no contact and no ray finds it; at death the
// bones are loose and jointed, the standing capsule and the pose are gone, and the body lies on
// the floor, pushed away from the camera, until it vanishes in a puff after its delay.
TEST_F(HealthTest, TheRagdollIsHeldWhileAliveAndLooseAtDeath) {
  HealthController* hc = StillBomber({0, 0, 0});
  Frames(3);
  ASSERT_FALSE(hc->ragdollBodies.empty());
  ASSERT_EQ(hc->colliders.size(), hc->ragdollBodies.size());
  const uint32_t bones = 1u << Layers::NameToLayer("Ragdoll");
  for (const Ref<Rigidbody>& rb : hc->ragdollBodies) {
    EXPECT_TRUE(rb->isKinematic);
    EXPECT_FALSE(rb->detectCollisions);
  }
  for (const Ref<Collider>& c : hc->colliders) EXPECT_FALSE(c->enabled());
  EXPECT_FALSE(Physics::Raycast({0, 1, -3}, {0, 0, 1}, 6, bones, nullptr)) << "no ray finds a living bomber's bones";

  const Vector3 start = Hips(hc)->position();
  Ref<GameObject> body(hc->gameObject());
  hc->SetHealth(0);
  Frames(1);
  for (const Ref<Rigidbody>& rb : hc->ragdollBodies) EXPECT_FALSE(rb->isKinematic);
  for (const Ref<Collider>& c : hc->colliders) EXPECT_TRUE(c->enabled());
  EXPECT_FALSE(hc->GetComponent<CapsuleCollider>()->enabled()) << "the standing capsule is gone";
  EXPECT_FALSE(hc->GetComponent<CharacterPose>()->enabled()) << "the bones take over from the pose";
  Seconds(2.5f);
  const Vector3 lying = Hips(hc)->position();
  EXPECT_LT(lying.y, 0.35f) << "on the floor";
  EXPECT_GT(lying.y, 0.0f) << "not through it";
  EXPECT_GT(lying.z - start.z, 0.2f) << "pushed away from the camera (at -z)";
  for (CharacterJoint* j : body->GetComponentsInChildren<CharacterJoint>()) EXPECT_TRUE(j->isHolding()) << j->gameObject()->name();
  EXPECT_TRUE(Physics::Raycast({lying.x, 1.5f, lying.z}, {0, -1, 0}, 2, bones, nullptr)) << "the body can be struck";

  // Removed DeathDelay after the death, with the puff just before.
  const float removeAt = hc->DeathDelay;
  Seconds(removeAt - 2.5f - hc->delayParticleTweak - 0.05f);
  EXPECT_TRUE(body);
  EXPECT_EQ(Count("RagdollPuff"), 0);
  Seconds(0.1f);
  EXPECT_EQ(Count("RagdollPuff"), 1);
  Seconds(0.1f);
  EXPECT_FALSE(body);
}

// The bones lie on what they fall onto: a body coming down on a wide table ends on its top,
// not through it on the floor.
TEST_F(HealthTest, AFallenBodyLiesOnTheFurniture) {
  GameObject* table = GameObject::Create("Table");
  table->SetLayer(Layers::NameToLayer("Default"));
  table->transform()->SetPosition({0, 0.375f, 0.6f});
  table->AddComponent<BoxCollider>()->size = {3, 0.75f, 3};
  HealthController* hc = StillBomber({0, 0.76f, 0.6f});
  Frames(3);
  hc->deadRagdollForce = 0;  // after the bomber's start, which hands his own push over
  hc->SetHealth(0);
  Seconds(2.5f);
  EXPECT_GT(Hips(hc)->position().y, 0.76f) << "on the table's top";
}

}  // namespace
}  // namespace nk::test
