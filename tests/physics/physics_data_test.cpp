// Scene data builds colliders, bodies and controllers with every field the physics reads.
#include "physics_test_util.h"
#include "platform/scene/scene_loader.h"

namespace nk::test {
namespace {

using PhysicsDataTest = PhysicsTest;

TEST_F(PhysicsDataTest, SceneDataBuildsWorkingBodies) {
  LoadResult r = SceneLoader::LoadText(*world, R"json({"objects": [
    {"name": "Floor", "position": [0, -0.5, 0],
     "components": [{"type": "BoxCollider", "size": [20, 1, 20], "friction": 0.8}]},
    {"name": "Ball", "position": [0, 3, 0],
     "components": [{"type": "SphereCollider", "radius": 0.25, "center": [0, 0.25, 0], "bounciness": 0},
                    {"type": "Rigidbody", "mass": 3, "drag": 0.1, "angularDrag": 0.2, "useGravity": true,
                     "isKinematic": false, "detectCollisions": true, "constraints": 0}]},
    {"name": "Log", "position": [3, 3, 0],
     "components": [{"type": "CapsuleCollider", "radius": 0.2, "height": 2, "direction": "Z"},
                    {"type": "Rigidbody"}]},
    {"name": "Zone", "position": [0, 0.5, 0],
     "components": [{"type": "BoxCollider", "size": [1, 1, 1], "center": [0, 0, 0], "isTrigger": true}]},
    {"name": "Player", "position": [-4, 0, 0],
     "components": [{"type": "CharacterController", "radius": 0.3, "height": 1.8, "center": [0, 0.9, 0],
                     "slopeLimit": 40, "stepOffset": 0.25, "skinWidth": 0.05}]}
  ]})json", "scenes/PhysicsData.json");
  ASSERT_TRUE(r.ok()) << r.Text();
  GameObject* ball = world->FindByPath("Ball");
  GameObject* log = world->FindByPath("Log");
  ASSERT_NE(ball, nullptr);
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(world->FindByPath("Log")->GetComponent<CapsuleCollider>()->direction, CapsuleDirection::Z);
  EXPECT_TRUE(world->FindByPath("Zone")->GetComponent<BoxCollider>()->isTrigger);
  Step(150);
  EXPECT_NEAR(ball->transform()->position().y, 0.0f, 0.02f) << "the sphere's centre is 0.25 above its pivot";
  EXPECT_NEAR(log->transform()->position().y, 0.2f, 0.02f) << "the capsule lies along z";
  CharacterController* cc = world->FindByPath("Player")->GetComponent<CharacterController>();
  cc->Move({0, -0.1f, 0});
  EXPECT_TRUE(cc->isGrounded());
}

}  // namespace
}  // namespace nk::test
