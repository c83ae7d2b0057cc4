// CharacterController: walls, steps, slopes, falling and landing, and what it ignores.
#include "physics_test_util.h"

namespace nk::test {
namespace {

class CharacterControllerTest : public PhysicsTest {
 protected:
  // A capsule 1.8 m tall and 0.3 m thick standing on the floor, its pivot at its feet.
  CharacterController* Player(const Vector3& feet) {
    GameObject* p = Object("Player", feet);
    auto* cc = p->AddComponent<CharacterController>();
    cc->height = 1.8f;
    cc->radius = 0.3f;
    cc->center = {0, 0.9f, 0};
    return cc;
  }
  // Walks for `seconds` at `velocity`, with gravity pulling as a first-person controller does.
  void Walk(CharacterController* cc, const Vector3& velocity, float seconds) {
    float fall = 0;
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) {
      fall = cc->isGrounded() ? -1.0f : fall - 9.81f / 60;
      cc->Move((velocity + Vector3(0, fall, 0)) / 60.0f);
      world->Step(1.0f / 60);
    }
  }
  static float Feet(const CharacterController* cc) { return cc->transform()->position().y; }
};

// Walking into a wall stops the capsule at the wall, touching on its side.
TEST_F(CharacterControllerTest, WalksIntoAWallAndStops) {
  Floor();
  GameObject* wall = Object("Wall", {3, 1.5f, 0});
  Box(wall, {1, 3, 6});
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 0}, 0.2f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 0.0f, 0.02f);
  Walk(cc, {4, 0, 0}, 1.5f);
  EXPECT_NEAR(cc->transform()->position().x, 2.5f - 0.3f, 0.02f);
  EXPECT_TRUE(HasFlag(cc->collisionFlags(), CollisionFlags::Sides));
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(cc->velocity().x, 0.0f, 0.05f);
  EXPECT_NEAR(Feet(cc), 0.0f, 0.02f) << "did not climb the wall";
}

// Walking at the wall at an angle slides along it.
TEST_F(CharacterControllerTest, SlidesAlongAWall) {
  Floor();
  GameObject* wall = Object("Wall", {3, 1.5f, 0});
  Box(wall, {1, 3, 20});
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 0}, 0.2f);
  Walk(cc, {3, 0, 3}, 2);
  EXPECT_NEAR(cc->transform()->position().x, 2.2f, 0.02f);
  EXPECT_GT(cc->transform()->position().z, 4.0f);
}

// A step up to stepOffset is climbed; a higher one blocks.
TEST_F(CharacterControllerTest, ClimbsSmallStepsOnly) {
  struct Case {
    float height;
    bool climbs;
  } cases[] = {{0.1f, true}, {0.25f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    GameObject* floor = Floor();
    GameObject* step = Object("Step", {5, c.height / 2, 0});
    Box(step, {6, c.height, 4});
    CharacterController* cc = Player({0, 0, 0});
    Walk(cc, {0, 0, 0}, 0.2f);
    Walk(cc, {3, 0, 0}, 1.5f);
    if (c.climbs) {
      EXPECT_NEAR(Feet(cc), c.height, 0.02f);
      EXPECT_GT(cc->transform()->position().x, 2.5f);
      EXPECT_TRUE(cc->isGrounded());
    } else {
      EXPECT_NEAR(Feet(cc), 0.0f, 0.02f);
      EXPECT_NEAR(cc->transform()->position().x, 2.0f - 0.3f, 0.02f);
    }
    for (GameObject* g : {floor, step, cc->gameObject()}) world->DestroyImmediate(g);
  }
}

// Off a ledge it falls, not grounded, and lands on the floor below, grounded again.
TEST_F(CharacterControllerTest, FallsAndLands) {
  Floor();
  GameObject* ledge = Object("Ledge", {0, 1.5f, 0});
  Box(ledge, {2, 1, 2});
  CharacterController* cc = Player({0, 2, 0});
  Walk(cc, {0, 0, 0}, 0.2f);
  ASSERT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 2.0f, 0.02f);
  Walk(cc, {3, 0, 0}, 0.5f);
  EXPECT_FALSE(cc->isGrounded());
  EXPECT_LT(cc->velocity().y, -1.0f);
  Walk(cc, {0, 0, 0}, 1.0f);
  EXPECT_TRUE(cc->isGrounded());
  EXPECT_NEAR(Feet(cc), 0.0f, 0.02f);
}

// A slope within slopeLimit is walked up; a steeper one is a wall.
TEST_F(CharacterControllerTest, WalksUpGentleSlopesOnly) {
  struct Case {
    float degrees;
    bool walks;
  } cases[] = {{20, true}, {60, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    GameObject* floor = Floor();
    // A long ramp rising along +x, the top face's low edge on the floor at x = 1.
    GameObject* ramp = Object("Ramp", {0, 0, 0});
    Quaternion q = math::AngleAxis(c.degrees, {0, 0, 1});
    if ((q * Vector3(1, 0, 0)).y < 0) q = math::AngleAxis(-c.degrees, {0, 0, 1});
    ramp->transform()->SetRotation(q);
    ramp->transform()->SetPosition(Vector3(1, 0, 0) - q * Vector3(-5, 0.5f, 0));
    Box(ramp, {10, 1, 4});
    CharacterController* cc = Player({-1, 0, 0});
    Walk(cc, {0, 0, 0}, 0.2f);
    Walk(cc, {3, 0, 0}, 2);
    if (c.walks) {
      EXPECT_GT(Feet(cc), 1.0f);
    } else {
      EXPECT_LT(Feet(cc), 0.35f);
    }
    for (GameObject* g : {floor, ramp, cc->gameObject()}) world->DestroyImmediate(g);
  }
}

// Dynamic bodies do not stop the capsule; the capsule pushes them aside at the physics step.
// Triggers and layers that do not collide with the player's are walked through too.
TEST_F(CharacterControllerTest, PassesThroughDynamicBodiesTriggersAndIgnoredLayers) {
  Floor();
  Layers::SetCollides(0, 6, false);
  GameObject* chair = Object("Chair", {2, 0.25f, 0});
  Box(chair, {0.5f, 0.5f, 0.5f});
  Body(chair, false, 3);
  GameObject* zone = Object("Zone", {4, 1, 0});
  Box(zone, {1, 2, 4}, true);
  GameObject* glass = Object("Glass", {6, 1, 0});
  Box(glass, {0.2f, 2, 4});
  glass->SetLayer(6);
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 0}, 0.2f);
  Walk(cc, {3, 0, 0}, 3);
  EXPECT_GT(cc->transform()->position().x, 8.0f);
  EXPECT_GT(std::abs(chair->transform()->position().z - 0) + std::abs(chair->transform()->position().x - 2), 0.3f)
      << "the chair was kicked";
}

// A capsule that something moved into is pushed back out on its next Move.
TEST_F(CharacterControllerTest, RecoversFromOverlap) {
  Floor();
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 0}, 0.1f);
  GameObject* box = Object("Crate", {0.5f, 0.5f, 0});
  Box(box, {0.6f, 1, 1});
  Physics::SyncTransforms();
  cc->Move({0, -0.01f, 0});
  EXPECT_LT(cc->transform()->position().x, 0.2f - 0.3f + 0.01f);
  EXPECT_FALSE(Physics::ComputePenetration(cc, cc->transform()->position(), math::Identity(), box->GetComponent<BoxCollider>(),
                                           box->transform()->position(), math::Identity(), nullptr, nullptr));
}

// A walker's kinematic body that walks into a standing capsule passes through it: only static
// scenery pushes a capsule out, so nothing can shove the player (and, through the player, the
// furniture it stands against) aside with infinite strength.
TEST_F(CharacterControllerTest, AKinematicWalkerPassesThroughAStandingCapsule) {
  Floor();
  CharacterController* cc = Player({0, 0, 0});
  Walk(cc, {0, 0, 0}, 0.1f);
  GameObject* walker = Object("Walker", {-2, 0, 0.1f});
  auto* capsule = walker->AddComponent<CapsuleCollider>();
  capsule->radius = 0.25f;
  capsule->height = 1.7f;
  capsule->center = {0, 0.85f, 0};
  Body(walker, true);
  for (int i = 0; i < 150; ++i) {
    walker->transform()->SetPosition({-2 + 1.6f * static_cast<float>(i) / 60, 0, 0.1f});
    Walk(cc, {0, 0, 0}, 1.0f / 60);
  }
  Vector3 feet = cc->transform()->position();
  EXPECT_NEAR(feet.x, 0, 0.01f);
  EXPECT_NEAR(feet.z, 0, 0.01f);
  EXPECT_TRUE(cc->isGrounded());
}

// A disabled controller does not move and says so.
TEST_F(CharacterControllerTest, DisabledControllerDoesNotMove) {
  CharacterController* cc = Player({0, 0, 0});
  cc->SetEnabled(false);
  EXPECT_EQ(cc->Move({1, 0, 0}), CollisionFlags::None);
  EXPECT_EQ(cc->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(log.Count(LogLevel::Warning, "CharacterController.Move called on an inactive controller"), 1);
}

}  // namespace
}  // namespace nk::test
