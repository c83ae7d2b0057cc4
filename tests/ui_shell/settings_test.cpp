// The settings panel of both scenes: the look-sensitivity buttons stay inside the slider's
// range and set the look speed at once; a saved sensitivity sets it at the café's start (0
// counting as 1); language switches show at once but are written only when the panel closes,
// once; music and effects switch and are written at once; low-graphics mode gives quality
// level 0 at every start of either scene; the video-channel button shows only with an address,
// and an address is handed to the desktop's opener as one argument, never to a shell.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/app/app_services.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pipeline_asset.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/language_text.h"
#include "ui/pause_menu_script.h"
#include "menu_fixture.h"

namespace nk::test {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public MenuWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(3));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    settings = gm->settingsMenu.Get();
    ASSERT_NE(settings, nullptr);
    gm->PauseGame(true);
    Seconds(0.3f);
    ButtonAt(gm->pauseMenu.Get(), "Panel/SettingsButton")->Press();
    Seconds(0.3f);
    ASSERT_TRUE(settings->IsOpen());
  }
  PlayerSaveData& Record() { return *Save()->GetPlayerSaveData(); }
  void Press(const std::string& path) { ButtonAt(settings, path)->Press(); }
  int Writes() { return Save()->Saves().attempts; }

  SettingsScript* settings = nullptr;
};

// Plus at the slider's top and minus at its bottom leave the value there; in between each press
// moves it by the panel's step, and the look speed follows at once.
TEST_F(SettingsTest, SensitivityButtonsStayInTheSlidersRangeAndSetTheLookSpeed) {
  Slider* slider = settings->sensSlider.Get();
  ASSERT_NE(slider, nullptr);
  const std::string plus = "Panel/GamePage/Sensitivity/Plus", minus = "Panel/GamePage/Sensitivity/Minus";
  Record().CameraSensitivity = 1.0f;
  Press(plus);
  EXPECT_FLOAT_EQ(Record().CameraSensitivity, 1.0f + settings->sensBtnChange);
  EXPECT_FLOAT_EQ(fpc->LookSpeed, Record().CameraSensitivity);
  for (int i = 0; i < 30; ++i) Press(plus);
  EXPECT_FLOAT_EQ(Record().CameraSensitivity, slider->maxValue);
  Press(plus);
  EXPECT_FLOAT_EQ(Record().CameraSensitivity, slider->maxValue) << "plus at the maximum stays there";
  EXPECT_FLOAT_EQ(slider->value(), slider->maxValue);
  EXPECT_FLOAT_EQ(fpc->LookSpeed, slider->maxValue);
  for (int i = 0; i < 30; ++i) Press(minus);
  EXPECT_FLOAT_EQ(Record().CameraSensitivity, slider->minValue);
  EXPECT_FLOAT_EQ(fpc->LookSpeed, slider->minValue);
  // The slider itself, dragged, sets it the same way.
  slider->SetValue(3.0f);
  EXPECT_FLOAT_EQ(Record().CameraSensitivity, 3.0f);
  EXPECT_FLOAT_EQ(fpc->LookSpeed, 3.0f);
  EXPECT_EQ(settings->sensValueText->text, "3.0");
}

// The saved sensitivity is the look speed from the café's first frame; a saved 0 counts as 1.
TEST_F(SettingsTest, TheSavedSensitivitySetsTheLookSpeedAtTheCafesStart) {
  struct Case {
    float saved, lookSpeed;
  };
  for (Case c : {Case{0.0f, 1.0f}, Case{3.5f, 3.5f}}) {
    SCOPED_TRACE(c.saved);
    Record().CameraSensitivity = c.saved;
    world->Service<SceneManager>().LoadScene("Cafe");
    Frames(3);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_FLOAT_EQ(gm->playerFirstPersonController->LookSpeed, c.lookSpeed);
    EXPECT_FALSE(gm->settingsMenu->gameObject()->activeSelf()) << "the panel is hidden at the start";
  }
}

// Two language switches show at once, and the close writes the file once, with the language
// that was set before them.
TEST_F(SettingsTest, TwoLanguageSwitchesAndACloseWriteTheFileOnceWithTheLanguageBefore) {
  ASSERT_EQ(Save()->GetLanguage(), Language::Indonesia) << "a new game starts in Indonesian";
  auto* title = settings->transform()->Find("Panel/Title")->gameObject()->GetComponent<LanguageText>();
  int before = Writes();
  Press("Panel/GamePage/Language/Button");
  EXPECT_EQ(Save()->GetLanguage(), Language::English);
  EXPECT_EQ(title->text, "Settings") << "shown at once";
  EXPECT_TRUE(settings->languageEN->activeSelf());
  EXPECT_FALSE(settings->languageID->activeSelf());
  Press("Panel/GamePage/Language/Button");
  EXPECT_EQ(title->text, "Pengaturan");
  EXPECT_EQ(Writes(), before) << "not written while the panel is open";
  Press("Panel/CloseButton");
  Press("Panel/CloseButton");  // a second press while it fades
  Seconds(0.5f);
  EXPECT_FALSE(settings->gameObject()->activeSelf());
  EXPECT_EQ(Writes(), before + 1);
  auto disk = OnDisk();
  ASSERT_NE(disk, nullptr);
  EXPECT_EQ(disk->LanguageUsed, Language::Indonesia);
}

// Music and effects are written the moment they are switched, and their indicators follow.
TEST_F(SettingsTest, MusicAndEffectsSwitchAndAreWrittenAtOnce) {
  struct Case {
    const char* button;
    bool PlayerSaveData::*saved;
    Ref<GameObject> SettingsScript::*on;
  };
  for (Case c : {Case{"Panel/GamePage/Music/Button", &PlayerSaveData::IsBGMOn, &SettingsScript::bgmOn},
                 Case{"Panel/GamePage/Effects/Button", &PlayerSaveData::IsSFXOn, &SettingsScript::sfxOn}}) {
    SCOPED_TRACE(c.button);
    int before = Writes();
    Press(c.button);
    EXPECT_FALSE(Record().*(c.saved));
    EXPECT_FALSE((settings->*(c.on))->activeSelf());
    EXPECT_EQ(Writes(), before + 1);
    auto disk = OnDisk();
    ASSERT_NE(disk, nullptr);
    EXPECT_FALSE((*disk).*(c.saved));
    Press(c.button);
    EXPECT_TRUE(Record().*(c.saved));
    EXPECT_TRUE((settings->*(c.on))->activeSelf());
  }
}

// With low-graphics mode on, every start of either scene is at quality level 0 with the low
// setup, whatever stood there before; switched off, at level 2 again.
TEST_F(SettingsTest, LowGraphicsModeGivesQualityLevelZeroAtEveryStartOfEitherScene) {
  Press("Panel/GamePage/LowGraphics/Button");
  EXPECT_TRUE(Record().IsPotatoOn);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  ASSERT_NE(QualitySettings::renderPipeline(), nullptr);
  EXPECT_EQ(QualitySettings::renderPipeline()->id(), "render-low");
  for (const char* scene : {MAIN_MENU_SCENE, "Cafe", MAIN_MENU_SCENE, "Warnet"}) {
    SCOPED_TRACE(scene);
    QualitySettings::SetQualityLevel(2);
    world->Service<SceneManager>().LoadScene(scene);
    Frames(3);
    EXPECT_EQ(SceneName(), scene);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
  }
  auto* s = world->FindObjectOfType<SettingsScript>(true);
  ASSERT_NE(s, nullptr);
  s->TogglePotato();
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(QualitySettings::renderPipeline()->id(), "render-high");
}

TEST_F(SettingsTest, TheVideoChannelButtonShowsOnlyWithAnAddress) {
  GameObject* button = settings->youtubeButton.Get();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->activeSelf()) << "the shipped panel has no address";
  settings->youtubeURL = "https://video.example/@netkafe";
  settings->SetSettingsDisplay();
  EXPECT_TRUE(button->activeSelf());
  settings->youtubeURL = "file:///etc/passwd";
  settings->SetSettingsDisplay();
  EXPECT_FALSE(button->activeSelf()) << "an address the opener refuses is no address";
}

// The address goes to the desktop's opener as one argument of its own, exactly as given, so
// nothing in it is ever read by a shell: a stand-in opener on the PATH records what it got,
// and the commands hidden in the address run nowhere.
TEST(VideoChannelOpenerTest, AHostileAddressNeverReachesAShell) {
  const std::string hostile = "https://video.example/$(touch${IFS}pwned1)`touch${IFS}pwned2`;touch${IFS}pwned3|x&&y";
  ASSERT_TRUE(app::IsOpenableURL(hostile)) << "no spaces: it passes the check, so only the argument vector protects";
  EXPECT_EQ(app::OpenerArguments(hostile), (std::vector<std::string>{"xdg-open", hostile}));
  EXPECT_TRUE(app::OpenerArguments("javascript:alert(1)").empty());

  TempDataDir dir;
  fs::path bin = dir.path() / "bin", got = dir.path() / "got.txt";
  fs::create_directories(bin);
  {
    std::ofstream opener(bin / "xdg-open");
    opener << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" << got.string() << "'\n";
  }
  ::chmod((bin / "xdg-open").c_str(), 0755);
  std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  const char* oldDisplay = std::getenv("DISPLAY");
  std::string keptDisplay = oldDisplay ? oldDisplay : "";
  const char* oldNoBrowser = std::getenv("NETKAFE_NO_BROWSER");
  std::string keptNoBrowser = oldNoBrowser ? oldNoBrowser : "";
  fs::path oldCwd = fs::current_path();
  ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);
  ::setenv("DISPLAY", ":99", 1);
  ::unsetenv("NETKAFE_NO_BROWSER");
  fs::current_path(dir.path());
  bool handed = app::OpenURL(hostile);
  for (int i = 0; i < 200 && !fs::exists(got); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  fs::current_path(oldCwd);
  ::setenv("PATH", oldPath.c_str(), 1);
  if (oldDisplay) ::setenv("DISPLAY", keptDisplay.c_str(), 1);
  else ::unsetenv("DISPLAY");
  if (oldNoBrowser) ::setenv("NETKAFE_NO_BROWSER", keptNoBrowser.c_str(), 1);

  EXPECT_TRUE(handed);
  std::ifstream in(got);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, hostile + "\n") << "one argument, unchanged";
  for (const char* f : {"pwned1", "pwned2", "pwned3"}) EXPECT_FALSE(fs::exists(dir.path() / f)) << f;
}

}  // namespace
}  // namespace nk::test
