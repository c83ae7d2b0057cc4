// Bodies: falling and resting, kinematic following, forces, explosions, compounds and teleports.
#include "physics_test_util.h"

namespace nk::test {
namespace {

using RigidbodyTest = PhysicsTest;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// A box dropped on the floor lands on its face and, once still, reports exactly zero velocity.
TEST_F(RigidbodyTest, DroppedBoxComesToRestWithExactlyZeroVelocity) {
  Floor();
  GameObject* box = Object("Box", {0, 2, 0});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box);
  Step(20);
  EXPECT_LT(rb->velocity().y, -1.0f) << "falling";
  EXPECT_FALSE(rb->IsSleeping());
  Step(150);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.01f);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));
  EXPECT_EQ(rb->angularVelocity(), Vector3(0, 0, 0));
  EXPECT_EQ(physics().AwakeBodyCount(), 0);
}

// A held object: kinematic, parented to a node that moves every frame, stays on it exactly.
TEST_F(RigidbodyTest, KinematicBodyParentedToMovingNodeFollowsIt) {
  GameObject* eye = Object("Eye", {0, 1.6f, 0});
  GameObject* held = Object("Held", {0, 0, 0}, eye->transform());
  held->transform()->SetLocalPosition({0, 0, 0.8f});
  Box(held, {0.3f, 0.3f, 0.3f});
  Rigidbody* rb = Body(held, true);
  // A free box in the path gets pushed out of the way.
  GameObject* crate = Object("Crate", {2, 1.6f, 0.8f});
  Box(crate, {0.3f, 0.3f, 0.3f});
  Rigidbody* crateBody = Body(crate);
  crateBody->useGravity = false;
  for (int i = 0; i < 60; ++i) {
    eye->transform()->SetPosition({i * 0.05f, 1.6f, 0});
    Step();
    ExpectNear(held->transform()->position(), {i * 0.05f, 1.6f, 0.8f}, 1e-5f);
  }
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0)) << "kinematic bodies report no velocity";
  EXPECT_GT(crate->transform()->position().x, 3.0f - 0.3f);
  EXPECT_GT(crateBody->velocity().x, 0.5f);
}

// Each force mode changes velocity by the amount its unit says, over one 0.02 s step.
TEST_F(RigidbodyTest, ForceModesScaleByMassAndStep) {
  struct Case {
    ForceMode mode;
    float expected;  // change of velocity for (0, 0, 4) on a 2 kg body
  } cases[] = {
      {ForceMode::Force, 4.0f / 2 * 0.02f},
      {ForceMode::Acceleration, 4.0f * 0.02f},
      {ForceMode::Impulse, 4.0f / 2},
      {ForceMode::VelocityChange, 4.0f},
  };
  for (const Case& c : cases) {
    GameObject* go = Object("Body", {0, 10, 0});
    Box(go, {1, 1, 1});
    Rigidbody* rb = Body(go, false, 2);
    rb->useGravity = false;
    Step();
    rb->AddForce({0, 0, 4}, c.mode);
    Step();
    EXPECT_NEAR(rb->velocity().z, c.expected, 1e-4f) << static_cast<int>(c.mode);
    world->DestroyImmediate(go);
  }
}

// The explosion pushes away from the blast, is tilted up by the upward modifier, falls off
// linearly with distance and is nothing from the radius on.
TEST_F(RigidbodyTest, ExplosionImpulseDirectionAndFalloff) {
  struct Case {
    Vector3 bodyAt;
    float radius, upwards;
    Vector3 expectedVelocity;  // 10 N·s at the centre on a 2 kg body
  } cases[] = {
      {{2, 0, 0}, 4, 0, {2.5f, 0, 0}},                                   // half way: half the push
      {{0, 0, -1}, 4, 0, {0, 0, -3.75f}},                                // direction away from the blast
      {{2, 0, 0}, 4, 2, Vector3(2.5f / std::sqrt(2.0f), 2.5f / std::sqrt(2.0f), 0)},  // lifted
      {{4, 0, 0}, 4, 0, {0, 0, 0}},                                      // at the radius: nothing
      {{6, 0, 0}, 4, 0, {0, 0, 0}},                                      // beyond: nothing
      {{6, 0, 0}, 0, 0, {5, 0, 0}},                                      // no radius: full push
  };
  for (const Case& c : cases) {
    GameObject* go = Object("Body", c.bodyAt + Vector3(0, 50, 0));
    Box(go, {0.2f, 0.2f, 0.2f});
    Rigidbody* rb = Body(go, false, 2);
    rb->useGravity = false;
    Step();
    rb->AddExplosionForce(10, {0, 50, 0}, c.radius, c.upwards, ForceMode::Impulse);
    Step();
    ExpectNear(rb->velocity(), c.expectedVelocity);
    world->DestroyImmediate(go);
  }
}

// The pickup's throw: made dynamic and pushed in the same frame, it flies with the push alone,
// however fast the held object was swinging with the view in the step before.
TEST_F(RigidbodyTest, ThrownInTheFrameItStopsBeingKinematic) {
  for (float swing : {0.0f, 0.3f}) {
    SCOPED_TRACE("moved " + std::to_string(swing) + " m a step while kinematic");
    GameObject* ball = Object("Ball", {0, 5, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.1f;
    Rigidbody* rb = Body(ball, true);
    for (int i = 0; i < 3; ++i) {
      ball->transform()->SetPosition({0, 5 + swing * static_cast<float>(i), 0});
      Step();
    }
    EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));
    rb->isKinematic = false;
    rb->AddImpulse({0, 0, 3});
    Step();
    EXPECT_NEAR(rb->velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, -9.81f * 0.02f, 1e-3f) << "gravity only";
    EXPECT_NEAR(rb->velocity().z, 3.0f, 1e-4f);
    EXPECT_GT(ball->transform()->position().z, 0.05f);
    world->DestroyImmediate(ball);
  }
}

// Small bodies thrown hard stop at a wall thinner than one step's travel, whatever their
// shape: one box, two boxes on one body, a ball; and a box dropped fast onto a thin shelf.
TEST_F(RigidbodyTest, FastBodiesStopAtAThinWall) {
  GameObject* wall = Object("Wall", {0, 1.5f, 5});
  Box(wall, {10, 3, 0.2f});
  GameObject* shelf = Object("Shelf", {20, 0, 0});
  Box(shelf, {4, 0.1f, 4});
  struct Case {
    const char* what;
    Vector3 start, velocity;
    bool twoParts, ball;
    bool stopped(const Vector3& p) const { return velocity.y < 0 ? p.y > 0 : p.z < 5; }
  };
  const Case cases[] = {
      {"a mouse-sized box", {0, 1.5f, 0}, {0, 0, 40}, false, false},
      {"a body of two small boxes", {0, 1.5f, 0}, {0, 0, 40}, true, false},
      {"a small ball", {0, 1.5f, 0}, {0, 0, 40}, false, true},
      {"a box dropped onto a thin shelf", {20, 4, 0}, {0, -30, 0}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = Object("Thrown", c.start);
    if (c.ball) {
      go->AddComponent<SphereCollider>()->radius = 0.03f;
    } else if (c.twoParts) {
      Box(go, {0.05f, 0.05f, 0.05f}, false, {-0.04f, 0, 0});
      Box(go, {0.05f, 0.05f, 0.05f}, false, {0.04f, 0, 0});
    } else {
      Box(go, {0.06f, 0.03f, 0.1f});
    }
    Rigidbody* rb = Body(go, false, 1);
    Step();
    rb->SetVelocity(c.velocity);
    Step(60);
    Vector3 p = go->transform()->position();
    EXPECT_TRUE(c.stopped(p)) << p.x << " " << p.y << " " << p.z;
    world->DestroyImmediate(go);
  }
}

// A resting body moved by code falls from where it was put, not from where it slept.
TEST_F(RigidbodyTest, SleepingBodyMovedByCodeWakesThere) {
  Floor();
  GameObject* box = Object("Box", {0, 0.5f, 0});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box);
  Step(80);
  ASSERT_TRUE(rb->IsSleeping());
  box->transform()->SetPosition({3, 4, 0});
  Step();
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_NEAR(box->transform()->position().x, 3.0f, 1e-4f);
  EXPECT_LT(box->transform()->position().y, 4.0f);
  Step(120);
  ExpectNear(box->transform()->position(), {3, 0.5f, 0}, 0.02f);
}

// A chair: three colliders on child objects make one body that falls and lands as a whole.
TEST_F(RigidbodyTest, CollidersOnChildrenFormOneBody) {
  Floor();
  GameObject* chair = Object("Chair", {0, 1, 0});
  Rigidbody* rb = Body(chair, false, 5);
  for (float x : {-0.2f, 0.2f}) {
    GameObject* leg = Object("Leg", {0, 0, 0}, chair->transform());
    leg->transform()->SetLocalPosition({x, 0.25f, 0});
    Box(leg, {0.05f, 0.5f, 0.4f});
  }
  GameObject* seat = Object("Seat", {0, 0, 0}, chair->transform());
  seat->transform()->SetLocalPosition({0, 0.525f, 0});
  Box(seat, {0.5f, 0.05f, 0.4f});
  Step();
  // The centre of mass lies between the parts, not at the chair's pivot on the floor.
  EXPECT_GT(rb->worldCenterOfMass().y - chair->transform()->position().y, 0.2f);
  Step(150);
  EXPECT_NEAR(chair->transform()->position().y, 0.0f, 0.01f);
  EXPECT_NEAR(seat->transform()->localPosition().y, 0.525f, 1e-6f) << "parts keep their places";
  EXPECT_EQ(physics().BodyCount(), 1);
  EXPECT_TRUE(rb->IsSleeping());
}

// Frozen axes stay put however the body is pushed; drag slows it as 1 / (1 + drag × dt).
TEST_F(RigidbodyTest, ConstraintsAndDrag) {
  GameObject* go = Object("Puck", {0, 10, 0});
  Box(go, {1, 1, 1});
  Rigidbody* rb = Body(go);
  rb->useGravity = false;
  rb->constraints = RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezeRotation;
  rb->drag = 5;
  Step();
  rb->SetVelocity({3, 0, 2});
  rb->AddTorque({0, 5, 0}, ForceMode::VelocityChange);
  Step();
  EXPECT_EQ(go->transform()->position().x, 0.0f);
  EXPECT_NEAR(rb->velocity().z, 2.0f / (1 + 5 * 0.02f), 1e-3f);
  EXPECT_EQ(rb->angularVelocity(), Vector3(0, 0, 0));
}

// Switching gravity off and on, and a bad mass in the data, are both handled.
TEST_F(RigidbodyTest, GravitySwitchAndInvalidMass) {
  GameObject* go = Object("Body", {0, 10, 0});
  Box(go, {1, 1, 1});
  Rigidbody* rb = Body(go, false, 0);
  rb->useGravity = false;
  Step(10);
  EXPECT_EQ(go->transform()->position().y, 10.0f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "Rigidbody mass must be above zero: Body"), 1);
  rb->useGravity = true;
  Step(10);
  EXPECT_LT(go->transform()->position().y, 9.9f);
}

// Sleep and WakeUp by code; a push wakes a sleeping body.
TEST_F(RigidbodyTest, SleepAndWakeUp) {
  Floor();
  GameObject* box = Object("Box", {0, 0.5f, 0});
  Box(box, {1, 1, 1});
  Rigidbody* rb = Body(box);
  Step(80);
  ASSERT_TRUE(rb->IsSleeping());
  rb->WakeUp();
  EXPECT_FALSE(rb->IsSleeping());
  Step();
  EXPECT_FALSE(rb->IsSleeping());
  Step(80);
  EXPECT_TRUE(rb->IsSleeping());
  rb->AddForce({0, 0, 2}, ForceMode::VelocityChange);
  Step();
  EXPECT_FALSE(rb->IsSleeping());
  EXPECT_GT(rb->velocity().z, 1.0f);
  // Put to sleep in mid-slide: it stops where it is.
  rb->Sleep();
  Step();
  Vector3 at = box->transform()->position();
  Step(5);
  EXPECT_TRUE(rb->IsSleeping());
  EXPECT_EQ(box->transform()->position(), at);
  EXPECT_EQ(rb->velocity(), Vector3(0, 0, 0));
}

// A copy made from a template simulates on its own; the template never does.
TEST_F(RigidbodyTest, InstantiatedCopiesAreSeparateBodies) {
  GameObject* templ = world->CreateTemplate("Crate");
  Box(templ, {1, 1, 1});
  templ->AddComponent<Rigidbody>();
  GameObject* a = world->Instantiate(templ, Vector3(0, 5, 0), math::Identity());
  GameObject* b = world->Instantiate(templ, Vector3(3, 8, 0), math::Identity());
  Step(10);
  EXPECT_EQ(physics().BodyCount(), 2);
  EXPECT_LT(a->transform()->position().y, 5.0f);
  EXPECT_LT(b->transform()->position().y, 8.0f);
  EXPECT_GT(b->transform()->position().y, a->transform()->position().y);
  EXPECT_EQ(templ->transform()->position(), Vector3(0, 0, 0));
}

// Removing the body makes its colliders static where they are; adding one back makes them fall.
TEST_F(RigidbodyTest, AddingAndRemovingTheBodyAtRunTime) {
  GameObject* go = Object("Thing", {0, 5, 0});
  Box(go, {1, 1, 1});
  Rigidbody* rb = Body(go);
  Step(5);
  float y = go->transform()->position().y;
  world->DestroyImmediate(rb);
  Step(5);
  EXPECT_EQ(go->transform()->position().y, y);
  EXPECT_TRUE(Physics::Raycast({0, 20, 0}, {0, -1, 0}, 50, Physics::ALL_LAYERS, nullptr));
  Body(go);
  Step(5);
  EXPECT_LT(go->transform()->position().y, y);
}

}  // namespace
}  // namespace nk::test
