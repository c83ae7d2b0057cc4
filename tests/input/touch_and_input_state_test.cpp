// On-screen controls feed the same actions and axes; the walking input state and its cursor flags.
#include <gtest/gtest.h>

#include "platform/character/first_person_input.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/on_screen_button.h"
#include "platform/input/on_screen_stick.h"
#include "support/test_world.h"

namespace nk {
namespace {

class TouchAndStateTest : public test::WorldTest {
 protected:
  InputSystem& in = world->Service<InputSystem>();
  void Frame() { world->Step(1.0f / 60.0f); }
};

TEST_F(TouchAndStateTest, OnScreenButtonHoldsItsActionUntilReleasedOrHidden) {
  GameObject* go = GameObject::Create("JumpButton");
  auto* button = go->AddComponent<OnScreenButton>();
  button->action = "Jump";
  button->Press();
  Frame();
  EXPECT_TRUE(in.GetActionDown("Jump"));
  Frame();
  EXPECT_TRUE(in.GetAction("Jump"));
  // Hiding the controls while a finger is down must not leave the action stuck.
  go->SetActive(false);
  Frame();
  EXPECT_TRUE(in.GetActionUp("Jump"));
  EXPECT_FALSE(button->isPressed());
  button->Press();  // inactive: ignored
  Frame();
  EXPECT_FALSE(in.GetAction("Jump"));

  go->SetActive(true);
  button->Tap();
  Frame();
  EXPECT_TRUE(in.GetActionDown("Jump"));
  Frame();
  EXPECT_TRUE(in.GetActionUp("Jump"));
}

TEST_F(TouchAndStateTest, OnScreenSticksMoveAndLook) {
  auto* move = GameObject::Create("MoveStick")->AddComponent<OnScreenStick>();
  GameObject* lookObj = GameObject::Create("LookStick");
  auto* look = lookObj->AddComponent<OnScreenStick>();
  look->mode = OnScreenStickMode::Look;
  move->SetValue({0, 2});  // past the rim: kept on the circle
  look->SetX(1);
  Frame();  // the look stick adds its motion during this frame's update...
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 1);
  Frame();  // ...which the next frame reads: 600 px/s for 1/60 s, at 0.1 per pixel
  EXPECT_NEAR(in.GetAxisRaw("Mouse X"), 1.0f, 1e-4f);
  move->Release();
  lookObj->SetActive(false);
  Frame();
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Mouse X"), 0);
}

TEST_F(TouchAndStateTest, InputStateReadsAxesAndActionsOncePerFrame) {
  auto* state = GameObject::Create("Body")->AddComponent<FirstPersonInput>();
  in.InjectKeyDown(Key::W);
  in.InjectKeyDown(Key::LeftShift);
  in.InjectKeyTap(Key::Space);
  in.InjectMouseDelta({20, -10});
  Frame();
  EXPECT_EQ(state->move, Vector2(0, 1));
  EXPECT_EQ(state->look, Vector2(2, -1));
  EXPECT_TRUE(state->jump);
  EXPECT_TRUE(state->sprint);
  // The game zeroes the look vector when it switches views; a second read in the same frame
  // must not bring the motion back.
  state->look = {0, 0};
  state->Refresh();
  EXPECT_EQ(state->look, Vector2(0, 0));
  Frame();
  EXPECT_FALSE(state->jump) << "jump is the frame the key went down";
}

TEST_F(TouchAndStateTest, CursorFlagsStopLookAndSetTheCursor) {
  auto* state = GameObject::Create("Body")->AddComponent<FirstPersonInput>();
  Frame();  // Start applies the walking view's captured cursor
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
  EXPECT_FALSE(Cursor::visible());

  state->cursorInputForLook = false;
  state->cursorLocked = false;
  state->ApplyCursorState();
  in.InjectMouseDelta({50, 50});
  Frame();
  EXPECT_EQ(state->look, Vector2(0, 0)) << "a free cursor clicks, it does not turn the view";
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
  EXPECT_TRUE(Cursor::visible());

  // Focus comes back while walking: the cursor is captured again.
  state->cursorLocked = true;
  world->SendApplicationPause(true);
  world->SendApplicationPause(false);
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
}

}  // namespace
}  // namespace nk
