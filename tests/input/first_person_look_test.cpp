// The first-person look: yaw on the body, pitch on the eye, clamping, sensitivity, disabling.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/character/first_person_controller.h"
#include "platform/character/first_person_input.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"
#include "platform/physics/character_controller.h"
#include "support/test_world.h"

namespace nk {
namespace {

class FirstPersonLookTest : public test::WorldTest {
 protected:
  FirstPersonLookTest() {
    body = GameObject::Create("Player");
    body->SetActive(false);
    eye = GameObject::Create("Eye", body->transform());
    auto* cc = body->AddComponent<CharacterController>();
    cc->center = {0, 0.9f, 0};
    cc->height = 1.8f;
    cc->radius = 0.4f;
    fps = body->AddComponent<FirstPersonController>();
    fps->eye = eye->transform();
    body->SetActive(true);
  }
  void Frame() { world->Step(1.0f / 60.0f); }
  // Mouse motion in pixels (y up) for the next frame; 10 px is one degree at look speed 1.
  void Mouse(Vector2 px) {
    in.InjectMouseDelta(px);
    Frame();
  }
  Vector3 BodyEuler() const { return math::EulerAngles(body->transform()->localRotation()); }
  Vector3 EyeEuler() const { return math::EulerAngles(eye->transform()->localRotation()); }

  InputSystem& in = world->Service<InputSystem>();
  GameObject* body = nullptr;
  GameObject* eye = nullptr;
  FirstPersonController* fps = nullptr;
};

TEST_F(FirstPersonLookTest, YawTurnsTheBodyAndPitchOnlyTheEye) {
  Mouse({300, 0});
  EXPECT_NEAR(fps->yaw(), 30, 1e-3f);
  EXPECT_NEAR(BodyEuler().y, 30, 1e-3f);
  EXPECT_NEAR(EyeEuler().y, 0, 1e-3f) << "the eye turns with its parent, not on its own";

  Mouse({0, 200});  // mouse up looks up: a negative pitch, read back just below 360
  EXPECT_NEAR(fps->pitch(), -20, 1e-3f);
  EXPECT_NEAR(EyeEuler().x, 340, 1e-2f);
  EXPECT_NEAR(BodyEuler().x, 0, 1e-3f) << "the body stays upright";
  EXPECT_NEAR(BodyEuler().y, 30, 1e-3f);

  // The eye's world forward combines both: up and to the right (+x) of straight ahead.
  Vector3 f = eye->transform()->forward();
  EXPECT_GT(f.x, 0);
  EXPECT_GT(f.y, 0);
  EXPECT_NEAR(f.y, std::sin(20 * math::DEG2RAD), 1e-4f);

  Mouse({-600, 0});  // yaw wraps into [0, 360)
  EXPECT_NEAR(fps->yaw(), 330, 1e-3f);
}

TEST_F(FirstPersonLookTest, PitchIsClampedBothWays) {
  Mouse({0, -5000});  // far down
  EXPECT_FLOAT_EQ(fps->pitch(), 89);
  EXPECT_NEAR(EyeEuler().x, 89, 1e-2f);
  Mouse({0, 100});  // coming back works at once, with no wind-up past the limit
  EXPECT_NEAR(fps->pitch(), 79, 1e-3f);
  Mouse({0, 9000});
  EXPECT_FLOAT_EQ(fps->pitch(), -89);
  EXPECT_NEAR(EyeEuler().x, 271, 1e-2f);
}

TEST_F(FirstPersonLookTest, LookSpeedAndInvertScaleTheMotion) {
  struct Case {
    float lookSpeed;
    bool invert;
    Vector2 mouse;
    float yaw, pitch;
  };
  const Case cases[] = {
      {1, false, {100, 100}, 10, -10},
      {2.5f, false, {100, 0}, 25, 0},
      {1, true, {0, 100}, 0, 10},
      {0, false, {500, 500}, 0, 0},
  };
  for (const Case& c : cases) {
    fps->SetLookAngles(0, 0);
    fps->LookSpeed = c.lookSpeed;
    fps->invertY = c.invert;
    Mouse(c.mouse);
    EXPECT_NEAR(fps->yaw(), c.yaw, 1e-3f) << c.lookSpeed << " " << c.invert;
    EXPECT_NEAR(fps->pitch(), c.pitch, 1e-3f) << c.lookSpeed << " " << c.invert;
  }
}

TEST_F(FirstPersonLookTest, RightStickTurnsAtItsRate) {
  in.InjectGamepadStick(GamepadStick::Right, {1, 0}, 0.5f);
  world->RunFrames(30);
  EXPECT_NEAR(fps->yaw(), 60, 0.01f);  // 120 a second for half a second
}

TEST_F(FirstPersonLookTest, FreedCursorOrDisabledControllerIgnoresInput) {
  auto* state = body->GetComponent<FirstPersonInput>();
  ASSERT_NE(state, nullptr) << "the controller brings its input state";
  state->cursorInputForLook = false;
  Mouse({300, 300});
  EXPECT_FLOAT_EQ(fps->yaw(), 0);
  state->cursorInputForLook = true;

  fps->SetEnabled(false);
  Vector3 start = body->transform()->position();
  in.InjectKeyHold(Key::W, 0.5f);
  for (int i = 0; i < 30; ++i) Mouse({50, 50});
  EXPECT_EQ(body->transform()->position(), start);
  EXPECT_NEAR(BodyEuler().y, 0, 1e-4f);
  EXPECT_NEAR(EyeEuler().x, 0, 1e-4f);

  // While it was off a cutscene turned the player; enabled again, it carries on from there.
  body->transform()->SetLocalEulerAngles({0, 90, 0});
  eye->transform()->SetLocalEulerAngles({350, 0, 0});
  fps->SetEnabled(true);
  Mouse({100, 0});
  EXPECT_NEAR(fps->yaw(), 100, 1e-3f);
  EXPECT_NEAR(fps->pitch(), -10, 1e-3f);
}

TEST_F(FirstPersonLookTest, PausedGameHoldsTheView) {
  Time::SetTimeScale(0);
  Mouse({300, 300});
  EXPECT_FLOAT_EQ(fps->yaw(), 0);
  EXPECT_FLOAT_EQ(fps->pitch(), 0);
  Time::SetTimeScale(1);
  Mouse({300, 0});
  EXPECT_NEAR(fps->yaw(), 30, 1e-3f);
}

TEST_F(FirstPersonLookTest, EyeSitsAtHeadHeight) {
  EXPECT_FLOAT_EQ(eye->transform()->localPosition().y, 1.6f);
  GameObject* other = GameObject::Create("Other");
  other->SetActive(false);
  GameObject* otherEye = GameObject::Create("Eye", other->transform());
  otherEye->transform()->SetLocalPosition({0.1f, 0, 0.2f});
  auto* c = other->AddComponent<FirstPersonController>();
  c->eye = otherEye->transform();
  c->headHeight = 1.2f;
  other->SetActive(true);
  EXPECT_EQ(otherEye->transform()->localPosition(), Vector3(0.1f, 1.2f, 0.2f));
}

}  // namespace
}  // namespace nk
