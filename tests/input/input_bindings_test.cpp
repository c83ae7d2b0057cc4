// The action table: JSON round trips, strict reading, rebinding, and what actions then read.
#include <gtest/gtest.h>

#include <string>

#include "platform/input/input_bindings.h"
#include "platform/input/input_system.h"
#include "support/test_world.h"

namespace nk {
namespace {

TEST(InputBindings, DefaultsCoverEveryActionTheGameReads) {
  InputBindings b = InputBindings::Defaults();
  for (const char* action : {"Interact", "Throw", "Punch", "Place", "RotatePos", "RotateNeg", "Pause", "Jump",
                             "Sprint", "Console", "Screenshot", "MoveForward", "MoveBack", "MoveLeft", "MoveRight"}) {
    const ActionBinding* a = b.Find(action);
    ASSERT_NE(a, nullptr) << action;
    EXPECT_FALSE(a->keys.empty()) << action;
  }
  EXPECT_EQ(b.Find("Pause")->keys.front(), Key::Escape);
  EXPECT_EQ(b.Find("Console")->keys.front(), Key::Backquote);
}

TEST(InputBindings, RoundTripThroughJsonText) {
  InputBindings changed = InputBindings::Defaults();
  changed.Rebind("Jump", Key::J);
  changed.SetGamepad("Jump", {GamepadButton::B, GamepadButton::LeftShoulder});
  changed.SetKeys("Screenshot", {});
  changed.Set({"Emote", {Key::Digit1, Key::MouseForward}, {}});
  for (const InputBindings& original : {InputBindings::Defaults(), changed}) {
    std::string text = original.ToJson();
    InputBindings read;
    std::string error;
    ASSERT_TRUE(read.FromJson(text, &error)) << error << "\n" << text;
    EXPECT_EQ(read, original) << text;
  }
  // Names, not numbers, so that a player can edit the file.
  EXPECT_NE(changed.ToJson().find("\"MouseForward\""), std::string::npos);
}

TEST(InputBindings, ActionsTheTextLeavesOutKeepTheirBinding) {
  InputBindings b = InputBindings::Defaults();
  ASSERT_TRUE(b.FromJson(R"({"Jump": {"keys": ["Enter"]}})"));
  EXPECT_EQ(b.Find("Jump")->keys, std::vector<Key>{Key::Enter});
  EXPECT_TRUE(b.Find("Jump")->gamepad.empty()) << "a named action is replaced whole";
  EXPECT_EQ(b.Find("Interact")->keys, std::vector<Key>{Key::E});
}

TEST(InputBindings, DamagedTextChangesNothing) {
  struct Case {
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"", "not valid JSON"},
      {"{\"Jump\": {\"keys\": [\"Space\"]", "not valid JSON"},
      {"[1, 2]", "not a JSON object"},
      {R"({"Jump": ["Space"]})", "not an object"},
      {R"({"Jump": {"keys": "Space"}})", "not a list"},
      {R"({"Jump": {"keys": [32]}})", "not a name"},
      {R"({"Jump": {"keys": ["Spacebar"]}})", "unknown key \"Spacebar\""},
      {R"({"Jump": {"keys": ["None"]}})", "unknown key \"None\""},
      {R"({"Jump": {"gamepad": ["Turbo"]}})", "unknown gamepad button \"Turbo\""},
      {R"({"Jump": {"key": ["Space"]}})", "unknown member \"key\""},
      // The first action is fine; the second is damaged: neither may be applied.
      {R"({"Interact": {"keys": ["F"]}, "Jump": {"keys": ["Nope"]}})", "unknown key \"Nope\""},
  };
  const InputBindings defaults = InputBindings::Defaults();
  for (const Case& c : cases) {
    InputBindings b = defaults;
    std::string error;
    EXPECT_FALSE(b.FromJson(c.text, &error)) << c.text;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.text << " -> " << error;
    EXPECT_EQ(b, defaults) << c.text;
  }
}

TEST(InputBindings, RebindReplacesThePrimaryKey) {
  InputBindings b = InputBindings::Defaults();
  b.Rebind("MoveForward", Key::I);
  EXPECT_EQ(b.Find("MoveForward")->keys, (std::vector<Key>{Key::I, Key::UpArrow}));
  b.Rebind("MoveForward", Key::UpArrow);  // a secondary key moves to the front
  EXPECT_EQ(b.Find("MoveForward")->keys, std::vector<Key>{Key::UpArrow});
  b.Rebind("MoveForward", Key::None);
  EXPECT_TRUE(b.Find("MoveForward")->keys.empty());
  b.AddKey("Throw", Key::T);
  b.AddKey("Throw", Key::T);
  EXPECT_EQ(b.Find("Throw")->keys, (std::vector<Key>{Key::G, Key::T}));
  b.RemoveKey("Throw", Key::G);
  EXPECT_EQ(b.Find("Throw")->keys, std::vector<Key>{Key::T});
  EXPECT_EQ(b.ActionsUsing(Key::MouseLeft), (std::vector<std::string>{"Punch", "Place"}));
}

class BindingsInWorldTest : public test::WorldTest {
 protected:
  InputSystem& in = world->Service<InputSystem>();
  void Frame() { world->Step(1.0f / 60.0f); }
};

TEST_F(BindingsInWorldTest, RebindingAKeyChangesWhatTheActionReads) {
  in.bindings().Rebind("Jump", Key::J);
  in.OnKey(Key::Space, true);
  Frame();
  EXPECT_FALSE(in.GetAction("Jump"));
  in.OnKey(Key::J, true);
  Frame();
  EXPECT_TRUE(in.GetActionDown("Jump"));

  // Moving keys are actions too, so the axes follow a rebinding.
  in.bindings().SetKeys("MoveForward", {Key::I});
  in.OnKey(Key::W, true);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 0);
  in.OnKey(Key::I, true);
  Frame();
  EXPECT_FLOAT_EQ(in.GetAxisRaw("Vertical"), 1);

  // A table read back from the settings text applies at once.
  InputBindings fromFile;
  ASSERT_TRUE(fromFile.FromJson(R"({"Jump": {"keys": ["Space"], "gamepad": []}})"));
  in.SetBindings(fromFile);
  Frame();
  EXPECT_TRUE(in.GetAction("Jump"));
}

}  // namespace
}  // namespace nk
