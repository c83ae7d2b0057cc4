// The first-person controller on real physics: walking, sprinting, jumping, walls.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/character/first_person_controller.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "support/test_world.h"

namespace nk {
namespace {

// A 40 m floor whose top is at y = 0 and a player standing on it, capsule from 0 to 1.8 m.
class FirstPersonWalkTest : public test::WorldTest {
 protected:
  FirstPersonWalkTest() {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    body = GameObject::Create("Player");
    body->SetActive(false);
    body->transform()->SetPosition({0, 0.05f, 0});
    eye = GameObject::Create("Eye", body->transform());
    cc = body->AddComponent<CharacterController>();
    cc->center = {0, 0.9f, 0};
    cc->height = 1.8f;
    cc->radius = 0.4f;
    fps = body->AddComponent<FirstPersonController>();
    fps->eye = eye->transform();
    body->SetActive(true);
    // Settle onto the floor.
    world->RunFrames(30);
  }
  GameObject* Box(std::string name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(std::move(name));
    go->transform()->SetPosition(center);
    go->AddComponent<BoxCollider>()->size = size;
    return go;
  }
  Vector3 Pos() const { return body->transform()->position(); }
  // Horizontal speed over `seconds` of holding the keys, measured after a short run-up.
  float HorizontalSpeed(const std::vector<Key>& keys, float seconds, Vector3* direction = nullptr) {
    for (Key k : keys) in.InjectKeyDown(k);
    world->RunFrames(6);
    Vector3 a = Pos();
    world->RunSeconds(seconds);
    Vector3 b = Pos();
    for (Key k : keys) in.InjectKeyUp(k);
    world->RunFrames(2);
    Vector3 d{b.x - a.x, 0, b.z - a.z};
    if (direction) *direction = glm::length(d) > 0 ? glm::normalize(d) : d;
    return glm::length(d) / seconds;
  }

  InputSystem& in = world->Service<InputSystem>();
  GameObject* body = nullptr;
  GameObject* eye = nullptr;
  CharacterController* cc = nullptr;
  FirstPersonController* fps = nullptr;
};

TEST_F(FirstPersonWalkTest, StandsOnTheFloor) {
  EXPECT_TRUE(fps->isGrounded());
  EXPECT_NEAR(Pos().y, 0, 0.1f);
}

TEST_F(FirstPersonWalkTest, WalksAndSprintsAtItsSpeedsInTheDirectionItFaces) {
  struct Case {
    float yaw;
    std::vector<Key> keys;
    Vector3 direction;
    float speed;
  };
  const float walk = fps->MoveSpeed, sprint = fps->SprintSpeed;
  const float d = 0.70710678f;
  const Case cases[] = {
      {0, {Key::W}, {0, 0, 1}, walk},
      {0, {Key::S}, {0, 0, -1}, walk},
      {0, {Key::D}, {1, 0, 0}, walk},
      {90, {Key::W}, {1, 0, 0}, walk},  // left-handed, y up: a quarter turn right faces +x
      {180, {Key::A}, {1, 0, 0}, walk},
      {0, {Key::W, Key::D}, {d, 0, d}, walk},  // diagonals are not faster
      {0, {Key::W, Key::LeftShift}, {0, 0, 1}, sprint},
      {270, {Key::W, Key::LeftShift}, {-1, 0, 0}, sprint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("yaw " + std::to_string(c.yaw) + " keys " + std::to_string(c.keys.size()));
    fps->SetLookAngles(0, c.yaw);
    Vector3 dir;
    float speed = HorizontalSpeed(c.keys, 1.0f, &dir);
    EXPECT_NEAR(speed, c.speed, 0.05f * c.speed);
    EXPECT_NEAR(glm::dot(dir, c.direction), 1, 1e-3f);
    EXPECT_TRUE(fps->isGrounded());
  }
  EXPECT_GT(sprint, walk);
}

TEST_F(FirstPersonWalkTest, StickTiltSetsTheSpeedAndZeroSpeedsHoldThePlayer) {
  in.InjectGamepadStick(GamepadStick::Left, {0, 0.575f}, 1.2f);  // half speed past the dead zone
  world->RunFrames(6);
  Vector3 a = Pos();
  world->RunSeconds(1);
  EXPECT_NEAR(Pos().z - a.z, 0.5f * fps->MoveSpeed, 0.05f * fps->MoveSpeed);
  world->RunFrames(20);

  // The game locks the player in place by zeroing the speeds and the jump.
  fps->MoveSpeed = fps->SprintSpeed = fps->JumpHeight = 0;
  Vector3 start = Pos();
  in.InjectKeyHold(Key::W, 1);
  in.InjectKeyHold(Key::LeftShift, 1);
  in.InjectKeyTap(Key::Space);
  world->RunSeconds(1);
  EXPECT_NEAR(glm::distance(Pos(), start), 0, 1e-3f);

  // With its collision body switched off as well, the controller leaves the body alone.
  fps->MoveSpeed = 4;
  cc->SetEnabled(false);
  in.InjectKeyHold(Key::W, 0.5f);
  world->RunSeconds(0.5f);
  EXPECT_NEAR(glm::distance(Pos(), start), 0, 1e-3f);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(FirstPersonWalkTest, JumpsToItsHeightAndLands) {
  struct Case {
    float height;
    float frameTime;
  };
  const Case cases[] = {{1.2f, 1 / 60.0f}, {0.5f, 1 / 60.0f}, {1.2f, 1 / 30.0f}, {1.2f, 1 / 144.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.height << " m at " << std::lround(1 / c.frameTime) << " fps");
    fps->JumpHeight = c.height;
    const float floorY = Pos().y;
    in.InjectKeyTap(Key::Space);
    float top = floorY;
    bool leftGround = false;
    bool landed = world->RunUntil(
        500,
        [&] {
          top = std::max(top, Pos().y);
          if (!fps->isGrounded()) leftGround = true;
          return leftGround && fps->isGrounded();
        },
        c.frameTime);
    EXPECT_TRUE(leftGround);
    ASSERT_TRUE(landed);
    // Positions are sampled once a frame, so the top can fall short by a frame's rise there.
    EXPECT_NEAR(top - floorY, c.height, 0.02f);
    EXPECT_NEAR(Pos().y, floorY, 0.05f);
    world->RunFrames(10);
  }
}

TEST_F(FirstPersonWalkTest, NoJumpInTheAir) {
  in.InjectKeyTap(Key::Space);
  world->RunFrames(10);  // rising
  ASSERT_FALSE(fps->isGrounded());
  float v = fps->verticalVelocity();
  in.InjectKeyTap(Key::Space);
  world->RunFrames(2);
  EXPECT_LT(fps->verticalVelocity(), v) << "a second press in the air does not push up again";
}

TEST_F(FirstPersonWalkTest, StopsAtAWall) {
  Box("Wall", {0, 1.5f, 3.5f}, {10, 3, 1});  // its face at z = 3
  in.InjectKeyHold(Key::W, 2);
  world->RunSeconds(2);
  EXPECT_LT(Pos().z, 3 - cc->radius + 0.02f);
  EXPECT_GT(Pos().z, 3 - cc->radius - 0.15f);
  // Sliding along it: walking diagonally into the wall keeps the sideways part.
  float x = Pos().x;
  in.InjectKeyHold(Key::W, 1);
  in.InjectKeyHold(Key::D, 1);
  world->RunSeconds(1);
  EXPECT_GT(Pos().x - x, 1.0f);
  EXPECT_LT(Pos().z, 3 - cc->radius + 0.02f);
}

TEST_F(FirstPersonWalkTest, FallsFromALedgeAndLandsBelow) {
  Box("Ledge", {0, 1.5f, 10}, {4, 3, 4});
  body->SetActive(false);
  body->transform()->SetPosition({0, 3.05f, 10});
  body->SetActive(true);
  world->RunFrames(30);
  ASSERT_TRUE(fps->isGrounded());
  EXPECT_NEAR(Pos().y, 3, 0.1f);
  in.InjectKeyHold(Key::W, 1.5f);
  world->RunSeconds(2);
  EXPECT_TRUE(fps->isGrounded());
  EXPECT_NEAR(Pos().y, 0, 0.1f);
  EXPECT_GT(Pos().z, 12);
}

TEST_F(FirstPersonWalkTest, DisabledControllerNeitherWalksNorFalls) {
  body->transform()->SetPosition({0, 5, 0});
  fps->SetEnabled(false);
  in.InjectKeyHold(Key::W, 1);
  world->RunSeconds(1);
  EXPECT_EQ(Pos(), Vector3(0, 5, 0));
  fps->SetEnabled(true);
  world->RunSeconds(2);
  EXPECT_NEAR(Pos().y, 0, 0.1f);
}

}  // namespace
}  // namespace nk
