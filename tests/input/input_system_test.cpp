// The input system's frame snapshot: edges, taps, axes, pads, touch controls, scripted input.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "support/test_world.h"

namespace nk {
namespace {

class InputSystemTest : public test::WorldTest {
 protected:
  InputSystem& in = world->Service<InputSystem>();
  void Frame() { world->Step(1.0f / 60.0f); }
};

// One way of pressing something and reading it back.
struct EdgeCase {
  std::string name;
  std::function<void(InputSystem&, bool)> set;
  std::function<bool(const InputSystem&)> held, down, up;
};

std::vector<EdgeCase> EdgeCases() {
  return {
      {"device key", [](InputSystem& s, bool d) { s.OnKey(Key::W, d); },
       [](const InputSystem& s) { return s.GetKey(Key::W); },
       [](const InputSystem& s) { return s.GetKeyDown(Key::W); },
       [](const InputSystem& s) { return s.GetKeyUp(Key::W); }},
      {"scripted key", [](InputSystem& s, bool d) { d ? s.InjectKeyDown(Key::F5) : s.InjectKeyUp(Key::F5); },
       [](const InputSystem& s) { return s.GetKey(Key::F5); },
       [](const InputSystem& s) { return s.GetKeyDown(Key::F5); },
       [](const InputSystem& s) { return s.GetKeyUp(Key::F5); }},
      {"mouse button", [](InputSystem& s, bool d) { s.OnMouseButton(MouseButton::Right, d); },
       [](const InputSystem& s) { return s.GetMouseButton(MouseButton::Right); },
       [](const InputSystem& s) { return s.GetMouseButtonDown(MouseButton::Right); },
       [](const InputSystem& s) { return s.GetMouseButtonUp(MouseButton::Right); }},
      {"gamepad button", [](InputSystem& s, bool d) { s.OnGamepadButton(GamepadButton::Y, d); },
       [](const InputSystem& s) { return s.GetGamepadButton(GamepadButton::Y); },
       [](const InputSystem& s) { return s.GetGamepadButtonDown(GamepadButton::Y); },
       [](const InputSystem& s) { return s.GetGamepadButtonUp(GamepadButton::Y); }},
      {"action by key", [](InputSystem& s, bool d) { s.OnKey(Key::Space, d); },
       [](const InputSystem& s) { return s.GetAction("Jump"); },
       [](const InputSystem& s) { return s.GetActionDown("Jump"); },
       [](const InputSystem& s) { return s.GetActionUp("Jump"); }},
      {"action by touch button", [](InputSystem& s, bool d) { s.touch().SetButton("Interact", d); },
       [](const InputSystem& s) { return s.GetAction("Interact"); },
       [](const InputSystem& s) { return s.GetActionDown("Interact"); },
       [](const InputSystem& s) { return s.GetActionUp("Interact"); }},
  };
}

TEST_F(InputSystemTest, DownOnTheFirstFrameOnlyAndUpOnRelease) {
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.name);
    c.set(in, true);
    Frame();
    EXPECT_TRUE(c.held(in));
    EXPECT_TRUE(c.down(in));
    EXPECT_FALSE(c.up(in));
    Frame();
    EXPECT_TRUE(c.held(in));
    EXPECT_FALSE(c.down(in)) << "down must last one frame";
    c.set(in, false);
    Frame();
    EXPECT_FALSE(c.held(in));
    EXPECT_FALSE(c.down(in));
    EXPECT_TRUE(c.up(in));
    Frame();
    EXPECT_FALSE(c.up(in)) << "up must last one frame";
  }
}

TEST_F(InputSystemTest, TapBetweenTwoFramesIsSeenHeldForOneFrame) {
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.name);
    c.set(in, true);
    c.set(in, false);
    Frame();
    EXPECT_TRUE(c.held(in));
    EXPECT_TRUE(c.down(in));
    Frame();
    EXPECT_FALSE(c.held(in));
    EXPECT_TRUE(c.up(in));
  }
}

TEST_F(InputSystemTest, SecondKeyOfAnActionDoesNotRepeatItsDown) {
  in.OnKey(Key::W, true);
  Frame();
  EXPECT_TRUE(in.GetActionDown("MoveForward"));
  in.OnKey(Key::UpArrow, true);
  Frame();
  EXPECT_TRUE(in.GetAction("MoveForward"));
  EXPECT_FALSE(in.GetActionDown("MoveForward"));
  in.OnKey(Key::W, false);
  Frame();
  EXPECT_FALSE(in.GetActionUp("MoveForward")) << "still held by the arrow key";
}

TEST_F(InputSystemTest, FocusLossReleasesHeldKeysButtonsAndTouch) {
  in.OnKey(Key::LeftShift, true);
  in.OnGamepadButton(GamepadButton::A, true);
  in.touch().SetButton("Jump", true);
  Frame();
  in.OnFocusLost();
  Frame();
  EXPECT_TRUE(in.GetKeyUp(Key::LeftShift));
  EXPECT_TRUE(in.GetGamepadButtonUp(GamepadButton::A));
  EXPECT_FALSE(in.GetAction("Jump"));
  EXPECT_FALSE(in.anyKey());
}

TEST_F(InputSystemTest, RawMovementAxesFromKeys) {
  struct Case {
    std::vector<Key> keys;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{}, 0, 0},
      {{Key::D}, 1, 0},
      {{Key::A}, -1, 0},
      {{Key::A, Key::D}, 0, 0},
      {{Key::W, Key::LeftArrow}, -1, 1},
      {{Key::S, Key::RightArrow}, 1, -1},
      {{Key::W, Key::UpArrow}, 0, 1},
  };
  for (const Case& c : cases) {
    for (Key k : c.keys) in.OnKey(k, true);
    Frame();
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), c.horizontal) << c.keys.size();
    EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), c.vertical) << c.keys.size();
    for (Key k : c.keys) in.OnKey(k, false);
    Frame();
  }
}

TEST_F(InputSystemTest, SmoothedAxisEasesInOutAndSnapsThroughZeroOnReversal) {
  in.OnKey(Key::D, true);
  world->RunFrames(10);  // 1/6 s at 3 a second
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1);
  world->RunFrames(30);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
  in.OnKey(Key::D, false);
  world->RunFrames(10);
  EXPECT_NEAR(in.GetAxis("Horizontal"), 0.5f, 1e-4f);
  in.OnKey(Key::A, true);
  Frame();
  EXPECT_NEAR(in.GetAxis("Horizontal"), -0.05f, 1e-4f) << "a reversal starts from zero";
}

TEST_F(InputSystemTest, SticksFeedTheAxesThroughTheDeadZone) {
  struct Case {
    Vector2 left;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{0.1f, -0.1f}, 0, 0},                    // inside the dead zone: no drift
      {{0, 1}, 0, 1},                           // full forward
      {{0.6f, 0}, (0.6f - 0.15f) / 0.85f, 0},   // rescaled past the dead zone
      {{-1, 0}, -1, 0},
  };
  for (const Case& c : cases) {
    in.OnGamepadStick(GamepadStick::Left, c.left);
    Frame();
    EXPECT_NEAR(in.GetAxisRaw("Horizontal"), c.horizontal, 1e-5f);
    EXPECT_NEAR(in.GetAxisRaw("Vertical"), c.vertical, 1e-5f);
    EXPECT_NEAR(in.GetAxis("Vertical"), c.vertical, 1e-5f) << "sticks are not eased";
  }
  // Key and stick together still end at 1.
  in.OnGamepadStick(GamepadStick::Left, {0, 1});
  in.OnKey(Key::W, true);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 1);
}

TEST_F(InputSystemTest, LookAxesFromMouseMotionRightStickAndTouchDrag) {
  // Window coordinates run down; the axes run up.
  in.OnMouseMotion({100, 20}, {10, 5});
  in.OnMouseMotion({104, 20}, {4, 0});
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 1.4f);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -0.5f);
  EXPECT_EQ(in.mousePosition(), Vector2(104, 700));
  EXPECT_EQ(in.mouseDelta(), Vector2(14, -5));
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0) << "motion is per frame";

  in.OnGamepadStick(GamepadStick::Right, {1, 0});
  Frame();
  EXPECT_NEAR(in.GetAxis("Mouse X"), 2.0f, 1e-5f);  // 120 a second, for 1/60 s
  in.OnGamepadStick(GamepadStick::Right, {0, 0});

  in.touch().AddLookDelta({0, 30});
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), 3.0f);
}

TEST_F(InputSystemTest, TriggersPressPastTheThresholdAndBindToActions) {
  in.OnGamepadTrigger(GamepadTrigger::Right, 0.4f);
  Frame();
  EXPECT_FALSE(in.GetAction("Punch"));
  in.OnGamepadTrigger(GamepadTrigger::Right, 0.8f);
  Frame();
  EXPECT_TRUE(in.GetGamepadButtonDown(GamepadButton::RightTrigger));
  EXPECT_TRUE(in.GetActionDown("Punch"));
  EXPECT_FLOAT_EQ(in.GetGamepadTrigger(GamepadTrigger::Right), 0.8f);
}

TEST_F(InputSystemTest, DisconnectingThePadLetsGoOfItsButtonsAndSticks) {
  in.OnGamepadConnected(true);
  in.OnGamepadButton(GamepadButton::A, true);
  in.OnGamepadStick(GamepadStick::Left, {0, 1});
  Frame();
  EXPECT_TRUE(in.GetAction("Jump"));
  in.OnGamepadConnected(false);
  Frame();
  EXPECT_TRUE(in.GetActionUp("Jump"));
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0);
  EXPECT_FALSE(in.gamepadConnected());
}

TEST_F(InputSystemTest, ScriptedHoldLastsItsSecondsInWholeFrames) {
  in.InjectKeyHold(Key::W, 2.0f);
  int heldFrames = 0;
  for (int i = 0; i < 200; ++i) {
    Frame();
    if (in.GetKey(Key::W)) ++heldFrames;
    if (i == 0) {
      EXPECT_TRUE(in.GetKeyDown(Key::W));
    }
    if (i == 120) {
      EXPECT_TRUE(in.GetKeyUp(Key::W));
    }
  }
  EXPECT_EQ(heldFrames, 120);
  // Ended early by a scripted release.
  in.InjectKeyHold(Key::S, 5.0f);
  world->RunFrames(3);
  in.InjectKeyUp(Key::S);
  Frame();
  EXPECT_TRUE(in.GetKeyUp(Key::S));
}

TEST_F(InputSystemTest, ScriptedMotionStickAndAxisLastTheirFrames) {
  in.InjectMouseDelta({5, 0}, 3);
  std::vector<float> mouseX;
  for (int i = 0; i < 4; ++i) {
    Frame();
    mouseX.push_back(in.GetAxisRaw("Mouse X"));
  }
  EXPECT_EQ(mouseX, (std::vector<float>{0.5f, 0.5f, 0.5f, 0}));

  in.InjectAxis("Vertical", 0.25f, 0.5f);
  world->RunFrames(30);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.25f);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0.25f);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0);

  in.InjectAxis("Mouse X", 3, 0);  // the next frame only
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 3);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0);

  in.InjectGamepadStick(GamepadStick::Left, {1, 0}, 1.0f);
  world->RunFrames(60);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 1);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputSystemTest, ClearInjectedDropsEveryScript) {
  in.InjectKeyDown(Key::E);
  in.InjectKeyHold(Key::W, 10);
  in.InjectAxis("Horizontal", 1, 10);
  in.InjectMouseDelta({3, 3}, 100);
  Frame();
  in.InjectKeyTap(Key::Q);
  in.ClearInjected();
  Frame();
  EXPECT_TRUE(in.GetKeyUp(Key::E));
  EXPECT_FALSE(in.GetKey(Key::Q)) << "a tap not yet seen is dropped as well";
  EXPECT_FALSE(in.GetKey(Key::W));
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0);
}

TEST_F(InputSystemTest, TouchStickMovesLikeTheLeftStickAndIsKeptWithinTheCircle) {
  in.touch().SetMoveStick({3, 4});
  Frame();
  EXPECT_NEAR(in.GetAxisRaw("Horizontal"), 0.6f, 1e-5f);
  EXPECT_NEAR(in.GetAxisRaw("Vertical"), 0.8f, 1e-5f);
  in.touch().Tap("Jump");
  Frame();
  EXPECT_TRUE(in.GetActionDown("Jump"));
  Frame();
  EXPECT_TRUE(in.GetActionUp("Jump"));
}

TEST_F(InputSystemTest, UnknownNamesReadAsNothingAndWarnOnce) {
  Frame();
  EXPECT_FALSE(in.GetAction("Fly"));
  EXPECT_FALSE(in.GetActionDown("Fly"));
  EXPECT_FLOAT_EQ(in.GetAxis("Throttle"), 0);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Throttle"), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Fly\""), 1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Throttle\""), 1);
}

TEST_F(InputSystemTest, ShorthandsAndCursorReadTheCurrentWorld) {
  in.InjectKeyDown(Key::Escape);
  Frame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  EXPECT_TRUE(Input::GetActionDown("Pause"));

  Cursor::SetLockState(CursorLockMode::Locked);
  Cursor::SetVisible(false);
  EXPECT_EQ(in.cursorLockState(), CursorLockMode::Locked);
  EXPECT_FALSE(in.cursorVisible());

  World other;
  other.MakeCurrent();
  EXPECT_EQ(Cursor::lockState(), CursorLockMode::None) << "each world has its own cursor wish";
  EXPECT_TRUE(Cursor::visible());
  world->MakeCurrent();
}

// Under a modal screen every way of pressing something reads as nothing, but the actions it
// lets through; what was held when it ended counts only after it is let go.
TEST_F(InputSystemTest, ModalScreenLetsOnlyItsActionsThrough) {
  in.BeginModal({"Pause"});
  for (const EdgeCase& c : EdgeCases()) {
    SCOPED_TRACE(c.name);
    c.set(in, true);
    Frame();
    EXPECT_FALSE(c.held(in));
    EXPECT_FALSE(c.down(in));
    c.set(in, false);
    Frame();
  }
  in.InjectAxis("Horizontal", 1, 1);
  in.InjectMouseDelta({30, 30}, 2);
  in.InjectGamepadStick(GamepadStick::Left, {1, 0}, 1);
  in.touch().SetMoveStick({1, 0});
  in.OnGamepadTrigger(GamepadTrigger::Right, 1);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0);
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Horizontal"), 0);
  EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0);
  EXPECT_FALSE(in.GetAction("Punch"));
  in.touch().SetMoveStick({0, 0});
  in.OnGamepadTrigger(GamepadTrigger::Right, 0);

  // The screen's own action, by key and by pad.
  in.InjectKeyTap(Key::Escape);
  Frame();
  EXPECT_TRUE(in.GetActionDown("Pause"));
  Frame();
  in.InjectGamepadButtonDown(GamepadButton::Start);
  Frame();
  EXPECT_TRUE(in.GetActionDown("Pause"));
  in.InjectGamepadButtonUp(GamepadButton::Start);

  // E held across the end of the screen is no press; a fresh one is.
  in.OnKey(Key::E, true);
  Frame();
  in.EndModal();
  Frame();
  EXPECT_FALSE(in.GetActionDown("Interact"));
  EXPECT_FALSE(in.GetAction("Interact"));
  in.OnKey(Key::E, false);
  Frame();
  in.OnKey(Key::E, true);
  Frame();
  EXPECT_TRUE(in.GetActionDown("Interact"));
  in.InjectMouseDelta({30, 0}, 1);
  Frame();
  EXPECT_GT(in.GetAxis("Mouse X"), 0);
}

TEST(InputTypes, KeyNamesAndScancodes) {
  const EnumInfo& info = EnumInfoOf<Key>();
  ASSERT_GT(info.values.size(), 100u);
  for (const auto& [name, value] : info.values) {
    Key k = static_cast<Key>(value);
    EXPECT_EQ(KeyName(k), name);
    EXPECT_EQ(KeyFromName(name), k);
    if (!IsMouseKey(k) && k != Key::None) {
      EXPECT_EQ(KeyFromScancode(value), k) << name;
    }
  }
  // SDL scancodes are HID usages: a few fixed points.
  EXPECT_EQ(KeyFromScancode(4), Key::A);
  EXPECT_EQ(KeyFromScancode(41), Key::Escape);
  EXPECT_EQ(KeyFromScancode(225), Key::LeftShift);
  EXPECT_EQ(KeyFromScancode(50), Key::None);   // a code the game has no key for
  EXPECT_EQ(KeyFromScancode(512), Key::None);  // never a mouse button
  EXPECT_EQ(KeyFromScancode(-1), Key::None);
  EXPECT_EQ(KeyFromScancode(100000), Key::None);
  EXPECT_FALSE(KeyFromName("w").has_value());
  EXPECT_EQ(KeyOf(MouseButton::Left), Key::MouseLeft);
  EXPECT_EQ(GamepadButtonFromName("RightTrigger"), GamepadButton::RightTrigger);
  EXPECT_FALSE(GamepadButtonFromName("Turbo").has_value());

  // Scene data and the console name keys by these names.
  Key field = Key::None;
  EXPECT_TRUE(FieldText::Parse(FieldTypeOf<Key>(), &field, "MouseLeft"));
  EXPECT_EQ(field, Key::MouseLeft);
  EXPECT_FALSE(FieldText::Parse(FieldTypeOf<Key>(), &field, "Mouse9"));
  EXPECT_EQ(FieldText::Format(FieldTypeOf<Key>(), &field), "MouseLeft");
}

}  // namespace
}  // namespace nk
