// The settings panel's keys page and window page: a row pressed waits for a key, which becomes
// its action's key (Esc cancels), a key two actions share shows on both rows (the punch and the
// placing click are meant to share one), the default keys come back at a press, and each
// change is handed to the front end to keep; the window's options show their values and step
// through the front end, and are unusable where there is none.
#include <string>
#include <vector>

#include "platform/input/input_system.h"
#include "platform/ui/selectable.h"
#include "ui/key_bind_row.h"
#include "ui/language_text.h"
#include "ui/option_row.h"
#include "ui/player_options.h"
#include "ui/settings_pages.h"
#include "menu_fixture.h"

namespace nk::test {
namespace {

// A front end's options that remember what was asked of them.
class RecordingOptions : public PlayerOptions {
 public:
  bool Has(std::string_view o) const override { return o == "uiScale" || o == "vsync"; }
  bool IsSwitch(std::string_view o) const override { return o == "vsync"; }
  std::vector<std::string> Value(std::string_view o) const override {
    if (o == "vsync") return vsync ? std::vector<std::string>{"On", "Aktif"} : std::vector<std::string>{"Off", "Mati"};
    return {std::to_string(scale) + "%"};
  }
  bool Change(std::string_view o, int steps) override {
    changes.push_back(std::string(o) + " " + std::to_string(steps));
    if (o == "vsync") vsync = !vsync;
    else scale += 25 * steps;
    return true;
  }
  void BindingsChanged() override { ++bindingChanges; }
  bool vsync = true;
  int scale = 100;
  std::vector<std::string> changes;
  int bindingChanges = 0;
};

class KeyBindingsTest : public MenuWorldTest {
 protected:
  void SetUp() override {
    PlayerOptions::Install(*world, &options);
    ASSERT_NO_FATAL_FAILURE(BootMenu());
    settings = menu->settings.Get();
    menu->OpenSettings();
    Seconds(0.4f);
    pages = settings->GetComponent<SettingsPages>();
  }
  void TearDown() override { PlayerOptions::Install(*world, nullptr); }
  KeyBindRow* Row(const std::string& action) {
    Transform* t = settings->transform()->Find("Panel/KeysPage/" + action);
    return t ? t->gameObject()->GetComponent<KeyBindRow>() : nullptr;
  }
  static std::string Shown(const Ref<LanguageText>& t) { return t ? t->text : "?"; }
  InputBindings& Bindings() { return world->Service<InputSystem>().bindings(); }

  RecordingOptions options;
  SettingsScript* settings = nullptr;
  SettingsPages* pages = nullptr;
};

TEST_F(KeyBindingsTest, APressedKeyBecomesTheActionsKeyAndAClashShowsOnBothRows) {
  pages->ShowPage(1);
  Frames(1);
  KeyBindRow* jump = Row("Jump");
  KeyBindRow* interact = Row("Interact");
  ASSERT_TRUE(jump && interact);
  EXPECT_EQ(Shown(jump->keyText), "Spasi");
  for (KeyBindRow* r : world->FindObjectsOfType<KeyBindRow>())
    EXPECT_EQ(Shown(r->clashText), "") << r->action << ": the shipped keys clash nowhere (Punch and Place share the click)";

  ButtonAt(jump, "KeyButton")->Press();
  ASSERT_EQ(KeyBindRow::Listening(*world), jump);
  EXPECT_EQ(Shown(jump->keyText), "Tekan tombol");
  jump->CaptureKey(Key::E);
  EXPECT_EQ(KeyBindRow::Listening(*world), nullptr);
  ASSERT_FALSE(Bindings().Find("Jump")->keys.empty());
  EXPECT_EQ(Bindings().Find("Jump")->keys.front(), Key::E);
  EXPECT_EQ(Shown(jump->keyText), "E");
  EXPECT_EQ(Shown(jump->clashText), "juga: Interaksi");
  EXPECT_EQ(Shown(interact->clashText), "juga: Lompat");
  EXPECT_EQ(options.bindingChanges, 1) << "handed to the front end to keep";

  // Rebound again, the clash goes from both rows.
  ButtonAt(jump, "KeyButton")->Press();
  jump->CaptureKey(Key::Space);
  EXPECT_EQ(Shown(jump->clashText), "");
  EXPECT_EQ(Shown(interact->clashText), "");
}

TEST_F(KeyBindingsTest, EscCancelsAndTheDefaultKeysComeBack) {
  pages->ShowPage(1);
  KeyBindRow* thr = Row("Throw");
  ASSERT_NE(thr, nullptr);
  InputBindings before = Bindings();
  ButtonAt(thr, "KeyButton")->Press();
  thr->CaptureKey(Key::Escape);
  EXPECT_EQ(KeyBindRow::Listening(*world), nullptr);
  EXPECT_EQ(Bindings(), before);
  EXPECT_EQ(options.bindingChanges, 0);

  ButtonAt(thr, "KeyButton")->Press();
  thr->CaptureKey(Key::T);
  EXPECT_EQ(Bindings().Find("Throw")->keys.front(), Key::T);
  // Closing the panel while a row waits stops the wait.
  ButtonAt(Row("Pause"), "KeyButton")->Press();
  settings->CloseMenu();
  Seconds(0.5f);
  EXPECT_EQ(KeyBindRow::Listening(*world), nullptr);

  menu->OpenSettings();
  Seconds(0.4f);
  ButtonAt(settings, "Panel/KeysPage/ResetButton")->Press();
  EXPECT_EQ(Bindings(), InputBindings::Defaults());
  EXPECT_EQ(options.bindingChanges, 2);
}

// The window page: its rows show the front end's values in the chosen language and step them;
// without a front end (the headless game) its tab and page are not there.
TEST_F(KeyBindingsTest, WindowOptionsShowAndStepThroughTheFrontEnd) {
  pages->ShowPage(2);
  Frames(1);
  Transform* scale = settings->transform()->Find("Panel/ScreenPage/UiScale");
  Transform* vsync = settings->transform()->Find("Panel/ScreenPage/Vsync");
  ASSERT_TRUE(scale && vsync);
  OptionRow* scaleRow = scale->gameObject()->GetComponent<OptionRow>();
  OptionRow* vsyncRow = vsync->gameObject()->GetComponent<OptionRow>();
  EXPECT_EQ(Shown(scaleRow->valueText), "100%");
  EXPECT_EQ(Shown(vsyncRow->valueText), "Aktif");
  ButtonAt(scaleRow, "Plus")->Press();
  ButtonAt(scaleRow, "Minus")->Press();
  ButtonAt(scaleRow, "Minus")->Press();
  ButtonAt(vsyncRow, "Button")->Press();
  EXPECT_EQ(options.changes, (std::vector<std::string>{"uiScale 1", "uiScale -1", "uiScale -1", "vsync 1"}));
  EXPECT_EQ(Shown(scaleRow->valueText), "75%");
  EXPECT_EQ(Shown(vsyncRow->valueText), "Mati");
  // An option the front end does not have is shown as missing and cannot be pressed.
  Transform* fov = settings->transform()->Find("Panel/ScreenPage/FieldOfView");
  OptionRow* fovRow = fov->gameObject()->GetComponent<OptionRow>();
  EXPECT_EQ(Shown(fovRow->valueText), "-");
  EXPECT_FALSE(ButtonAt(fovRow, "Plus")->interactable);

  settings->CloseMenu();
  Seconds(0.5f);
  PlayerOptions::Install(*world, nullptr);
  menu->OpenSettings();
  Seconds(0.4f);
  EXPECT_FALSE(settings->transform()->Find("Panel/Tabs/TabScreen")->gameObject()->activeSelf());
  pages->ShowPage(2);
  EXPECT_EQ(pages->current(), 0) << "no window page without a window";
  EXPECT_FALSE(settings->transform()->Find("Panel/ScreenPage")->gameObject()->activeSelf());
}

}  // namespace
}  // namespace nk::test
