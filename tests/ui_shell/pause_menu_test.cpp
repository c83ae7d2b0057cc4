// The pause menu in the shipped café: Esc or the pad's Start pause and resume, the menu opens
// and closes with the game time stopped, the cursor is free while paused, the menu's opening
// writes the save that the next start reads, and its Settings open the café's settings panel.
#include <functional>
#include <string>

#include "computers/op_warnet_screen_script.h"
#include "core/day_night_manager.h"
#include "core/text_format.h"
#include "platform/app/app_services.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"
#include "player/player_interact_script.h"
#include "support/cafe_world.h"
#include "persistence/save_load_data_manager.h"
#include "ui/pause_menu_script.h"
#include "ui/settings_script.h"

namespace nk::test {
namespace {

class PauseMenuTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(3));
    menu = gm->pauseMenu.Get();
    ASSERT_NE(menu, nullptr);
  }
  void TearDown() override { app::ClearQuitRequest(); }

  // Starts the game again on the same data folder, without the quit that writes the save, as
  // after a crash: only what was already written comes back.
  void CrashAndStartAgain() {
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
    ASSERT_NO_FATAL_FAILURE(SetUp());
  }
  bool Shown() const { return menu->gameObject()->activeInHierarchy(); }
  Button* ButtonAt(const char* path) { return menu->transform()->Find(path)->gameObject()->GetComponent<Button>(); }
  float Clock() const { return gm->dayNightManager->timeOfDay; }

  PauseMenuScript* menu = nullptr;
};

TEST_F(PauseMenuTest, EscOrStartPausesWithTheMenuAndAgainResumes) {
  struct Case {
    const char* name;
    std::function<void(InputSystem&)> press;
  };
  const Case cases[] = {
      {"Esc", [](InputSystem& in) { in.InjectKeyTap(Key::Escape); }},
      {"pad Start",
       [](InputSystem& in) {
         in.InjectGamepadButtonDown(GamepadButton::Start);
         in.InjectGamepadButtonUp(GamepadButton::Start);
       }},
  };
  EXPECT_FALSE(Shown()) << "hidden when the café starts";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputSystem& in = world->Service<InputSystem>();
    c.press(in);
    Frames(2);
    ASSERT_TRUE(gm->IsPaused());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::None);
    EXPECT_TRUE(Cursor::visible());
    // The menu animates in while the game time stands still.
    float clock = Clock();
    Seconds(1);
    EXPECT_EQ(Clock(), clock);
    EXPECT_NEAR(menu->GetComponent<CanvasGroup>()->alpha, 1.0f, 1e-3f);
    EXPECT_NEAR(menu->transform()->Find("Panel")->localScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(menu->moneyText->text, "Lp" + TextFormat::CurrencyDigit(gm->Money()));
    EXPECT_EQ(menu->versionText->text, "v" + app::VersionText());

    c.press(in);
    Frames(2);
    EXPECT_FALSE(gm->IsPaused());
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(Cursor::lockState(), CursorLockMode::Locked);
    Seconds(0.5f);
    EXPECT_FALSE(Shown()) << "hidden at the end of its close animation";
    EXPECT_GT(Clock(), clock);
  }
}

// While the menu is up only the menu takes input: at the operator's desk the interact key, the
// pad's interact button and the on-screen interact control all leave the screen shut, and
// nothing in front of the player is picked up or punched; once resumed, E works again.
TEST_F(PauseMenuTest, WhilePausedTheCafeBeneathTakesNoInput) {
  ASSERT_NO_FATAL_FAILURE(FindPlayer());
  auto* screen = world->FindByPath("OperatorScreen")->GetComponent<OPWarnetScreenScript>();
  ASSERT_NE(screen, nullptr);
  fpc->transform()->SetPosition({-4.6f, 0, 1.2f});
  fpc->SetLookAngles(10, 0);
  Frames(5);
  ASSERT_NE(player->GetPlayerInteractScript()->CurrentTriggerEvent(), nullptr) << "standing at the desk";
  InputSystem& in = world->Service<InputSystem>();
  struct Case {
    const char* name;
    std::function<void()> press;
  };
  const Case cases[] = {
      {"E", [&] { in.InjectKeyTap(Key::E); }},
      {"the pad's X",
       [&] {
         in.InjectGamepadButtonDown(GamepadButton::X);
         in.InjectGamepadButtonUp(GamepadButton::X);
       }},
      {"the on-screen interact control", [&] { in.touch().Tap("Interact"); }},
  };
  in.InjectKeyTap(Key::Escape);
  Frames(2);
  ASSERT_TRUE(gm->IsPaused());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.press();
    Frames(3);
    EXPECT_FALSE(player->IsOnWarnetCamera());
    EXPECT_FALSE(screen->IsScreenOpen());
  }
  in.InjectKeyTap(Key::Escape);
  Frames(2);
  ASSERT_FALSE(gm->IsPaused());
  in.InjectKeyTap(Key::E);
  Frames(3);
  EXPECT_TRUE(player->IsOnWarnetCamera()) << "E after the pause opens the screen";
}

TEST_F(PauseMenuTest, ResumeButtonRunsTheGameOnAndMoneyIsCurrentAtEachOpening) {
  gm->SetMoney(12345);
  gm->PauseGame(true);
  Frames(1);
  EXPECT_EQ(menu->moneyText->text, "Lp12.345");
  ButtonAt("Panel/ResumeButton")->Press();
  EXPECT_FALSE(gm->IsPaused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
  Seconds(0.5f);
  EXPECT_FALSE(Shown());

  gm->SetMoney(7000);
  gm->PauseGame(true);
  Frames(1);
  EXPECT_TRUE(Shown());
  EXPECT_EQ(menu->moneyText->text, "Lp7.000");
}

// A reopened menu is not hidden by the close that it cut short.
TEST_F(PauseMenuTest, PausingAgainDuringTheCloseKeepsTheMenu) {
  gm->PauseGame(true);
  Seconds(0.5f);
  gm->PauseGame(false);
  Frames(2);
  gm->PauseGame(true);
  Seconds(0.5f);
  EXPECT_TRUE(Shown());
  EXPECT_NEAR(menu->GetComponent<CanvasGroup>()->alpha, 1.0f, 1e-3f);
}

// Opening the menu writes the save (a crash afterwards loses nothing of the hour it was
// opened at); its way to the main menu is covered in main_menu_test.cpp.
TEST_F(PauseMenuTest, OpeningTheMenuWritesTheSave) {
  gm->dayNightManager->timeOfDay = 15.5f;
  gm->PauseGame(true);
  Frames(1);
  ASSERT_NO_FATAL_FAILURE(CrashAndStartAgain());
  EXPECT_NEAR(Clock(), 15.5f, 0.01f);
  EXPECT_FALSE(gm->IsPaused()) << "a game started again runs";
  EXPECT_FALSE(Shown());
}

// Settings opens the scene's settings panel over the menu; Resume (or B) closes both, and the
// panel's close writes its settings.
TEST_F(PauseMenuTest, SettingsOpenOverTheMenuAndCloseWithIt) {
  SettingsScript* settings = gm->settingsMenu.Get();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->gameObject()->activeSelf()) << "hidden when the café starts";
  gm->PauseGame(true);
  Seconds(0.5f);
  ButtonAt("Panel/SettingsButton")->Press();
  Seconds(0.5f);
  EXPECT_TRUE(settings->IsOpen());
  int before = SaveLoadDataManager::Instance()->Saves().attempts;
  gm->PauseGame(false);
  Seconds(0.5f);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_FALSE(Shown());
  EXPECT_EQ(SaveLoadDataManager::Instance()->Saves().attempts, before + 1) << "the panel's close writes";
}

}  // namespace
}  // namespace nk::test
