// Pop-up messages, fades with a callback while the screen is covered, the input blocker and
// the loading screen, on the shipped manager template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "ui/ui_utility_manager.h"
#include "ui_shell_fixture.h"

namespace nk::test {
namespace {

class UIUtilityTest : public UIShellTest {
 protected:
  void SetUp() override {
    LoadManagers();
    ui = UIUtilityManager::Instance();
    ASSERT_NE(ui, nullptr);
    Frames(2);
  }
  void TearDown() override { Time::SetTimeScale(1); }
  Text* PopUp() { return ui->_popUpText.Get(); }
  float PopUpAlpha() { return ui->popUpTextCG()->alpha; }
  CanvasGroup* Fade() { return ui->_fadeTransitionCG.Get(); }
  bool FadeShown() { return Fade()->gameObject()->activeSelf(); }
  double Now() const { return world->time().unscaledTime; }

  UIUtilityManager* ui = nullptr;
};

TEST_F(UIUtilityTest, ManagerComesFromItsTemplateAndSurvivesSceneChanges) {
  EXPECT_EQ(ui->gameObject()->scene(), world->PersistentScene());
  EXPECT_EQ(ui->popUpTextCG(), PopUp()->GetComponent<CanvasGroup>());
  EXPECT_FALSE(FadeShown());
  EXPECT_FALSE(ui->_invisibleBlockerGO->activeSelf());
  EXPECT_FALSE(ui->_loaderScreenGO->activeSelf());
  EXPECT_EQ(ui->_ltPopUpText, -1);
  EXPECT_EQ(ui->_ltInvisBlock, -1);
  EXPECT_EQ(ui->_ltLoaderScreen, -1);
}

struct PopUpCase {
  float duration;
  float lasts;
};

TEST_F(UIUtilityTest, PopUpLastsItsDurationThenLeavesNothingVisible) {
  for (PopUpCase c : {PopUpCase{-1, 2}, PopUpCase{0, 2}, PopUpCase{3, 3}}) {
    SCOPED_TRACE(c.duration);
    ui->PopUpText("Listrik mati!", c.duration, Color::Red());
    EXPECT_EQ(PopUp()->text, "Listrik mati!");
    EXPECT_EQ(PopUp()->color, Color::Red());
    EXPECT_FLOAT_EQ(PopUpAlpha(), 0);
    Seconds(c.lasts * 0.5f);
    EXPECT_FLOAT_EQ(PopUpAlpha(), 1);  // the shipped curve holds in the middle
    Seconds(c.lasts * 0.5f - 0.05f);
    EXPECT_EQ(PopUp()->text, "Listrik mati!");
    EXPECT_LT(PopUpAlpha(), 0.5f);  // fading out at the end
    Seconds(0.1f);
    EXPECT_EQ(PopUp()->text, "");
    EXPECT_FLOAT_EQ(PopUpAlpha(), 1);
    EXPECT_EQ(ui->_ltPopUpText, -1);
  }
  ui->PopUpText("plain");
  EXPECT_EQ(PopUp()->color, Color::White());
}

// Two payments in quick succession: only the first message shows, the second is not queued.
TEST_F(UIUtilityTest, MessageArrivingWhileAnotherShowsIsDropped) {
  ui->PopUpText("+ Lp1.500");
  Seconds(0.5f);
  ui->PopUpText("+ Lp2.000");
  EXPECT_EQ(PopUp()->text, "+ Lp1.500");
  Seconds(1.6f);
  EXPECT_EQ(PopUp()->text, "");
  Seconds(3);
  EXPECT_EQ(PopUp()->text, "");
  ui->PopUpText("+ Lp3.000");
  EXPECT_EQ(PopUp()->text, "+ Lp3.000");

  // An empty message is no message: it neither shows nor blocks.
  Seconds(2.1f);
  ui->PopUpText("");
  EXPECT_EQ(ui->_ltPopUpText, -1);
}

// A pop-up whose tween was cancelled from outside does not block every later message.
TEST_F(UIUtilityTest, CancelledPopUpDoesNotBlockLaterOnes) {
  ui->PopUpText("first");
  tweens().Cancel(PopUp()->gameObject());
  ui->PopUpText("second");
  EXPECT_EQ(PopUp()->text, "second");
  Seconds(2.1f);
  EXPECT_EQ(PopUp()->text, "");
}

struct LanguageCase {
  Language lang;
  std::vector<std::string> texts;
  std::string shown;
};

TEST_F(UIUtilityTest, TwoLanguagePopUpPicksTheCurrentLanguage) {
  const LanguageCase cases[] = {
      {Language::English, {"No money! Peasant", "Gak ada duit, kismin!"}, "No money! Peasant"},
      {Language::Indonesia, {"No money! Peasant", "Gak ada duit, kismin!"}, "Gak ada duit, kismin!"},
      {Language::Indonesia, {"Only one"}, "Only one"},
      {Language::English, {"Only one"}, "Only one"},
      {Language::Indonesia, {}, ""},
  };
  for (const LanguageCase& c : cases) {
    SCOPED_TRACE(c.shown);
    Save()->SetLanguage(c.lang, false);
    ui->PopUpTextLanguage(c.texts, -1, Color::Green());
    EXPECT_EQ(PopUp()->text, c.shown);
    Seconds(2.1f);
  }
}

TEST_F(UIUtilityTest, FadeCallsBackWhileTheScreenIsCovered) {
  double inAt = -1, outAt = -1;
  float alphaAtIn = -1;
  bool shownAtIn = false;
  double start = Now();
  ui->FadeTransition(
      [&] {
        inAt = Now() - start;
        alphaAtIn = Fade()->alpha;
        shownAtIn = FadeShown();
      },
      [&] { outAt = Now() - start; });
  EXPECT_TRUE(FadeShown());
  EXPECT_FLOAT_EQ(Fade()->alpha, 0);
  Seconds(0.25f);
  EXPECT_NEAR(Fade()->alpha, 0.5f, 0.05f);
  Seconds(0.3f);
  // The presets' durations (0.5 s each): covered at 0.5 s, clear at 1 s.
  EXPECT_NEAR(inAt, 0.5, 0.05);
  EXPECT_FLOAT_EQ(alphaAtIn, 1);
  EXPECT_TRUE(shownAtIn);
  EXPECT_LT(outAt, 0);
  EXPECT_GT(Fade()->alpha, 0.8f);  // the fade back has only just begun
  Seconds(0.5f);
  EXPECT_NEAR(outAt, 1.0, 0.05);
  EXPECT_FLOAT_EQ(Fade()->alpha, 0);
  EXPECT_FALSE(FadeShown());
}

TEST_F(UIUtilityTest, FadeTakesGivenDurationsAndEases) {
  double inAt = -1, outAt = -1, start = Now();
  ui->FadeTransition([&] { inAt = Now() - start; }, [&] { outAt = Now() - start; }, 1, 2, Ease::InSine,
                     Ease::OutSine);
  Seconds(0.5f);
  EXPECT_NEAR(Fade()->alpha, EvaluateEase(Ease::InSine, 0.5f), 0.03f);
  Seconds(0.55f);
  EXPECT_NEAR(inAt, 1, 0.05);
  Seconds(1);
  EXPECT_NEAR(Fade()->alpha, 1 - EvaluateEase(Ease::OutSine, 0.5f), 0.03f);
  Seconds(1.05f);
  EXPECT_NEAR(outAt, 3, 0.1);  // each phase may end a frame or two late
  EXPECT_FALSE(FadeShown());
}

// Leaving a paused game fades too: the presets run on real time.
TEST_F(UIUtilityTest, FadeRunsWhileTheGameIsPaused) {
  int calls = 0;
  Time::SetTimeScale(0);
  ui->FadeTransition([&] { ++calls; }, [&] { ++calls; });
  Seconds(1.1f);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(FadeShown());
}

// A fade started when the previous one ends keeps the panel up instead of losing it.
TEST_F(UIUtilityTest, FadeStartedFromTheEndOfAnotherKeepsThePanel) {
  bool secondCovered = false;
  ui->FadeTransition({}, [&] { ui->FadeTransition([&] { secondCovered = FadeShown() && Fade()->alpha == 1; }); });
  Seconds(1.1f);
  EXPECT_TRUE(FadeShown());
  Seconds(1);
  EXPECT_TRUE(secondCovered);
  EXPECT_FALSE(FadeShown());
}

// With no panel to show the callers still get their callbacks, on the same timing.
TEST_F(UIUtilityTest, FadeWithoutAPanelStillCallsBack) {
  ui->_fadeTransitionCG = nullptr;
  int in = 0, out = 0;
  ui->FadeTransition([&] { ++in; }, [&] { ++out; });
  Seconds(0.4f);
  EXPECT_EQ(in, 0);
  Seconds(0.7f);
  EXPECT_EQ(in, 1);
  EXPECT_EQ(out, 1);
}

TEST_F(UIUtilityTest, BlockerCatchesInputAndANewCallRestartsItsTime) {
  GameObject* blocker = ui->_invisibleBlockerGO.Get();
  ui->InvisibleBlocker(1);
  EXPECT_TRUE(blocker->activeSelf());
  Frames(1);
  EXPECT_EQ(events().RaycastTop({640, 360}), blocker);
  Seconds(0.5f);
  ui->InvisibleBlocker(1);
  Seconds(0.9f);  // 1.4 s after the first call
  EXPECT_TRUE(blocker->activeSelf());
  Seconds(0.2f);
  EXPECT_FALSE(blocker->activeSelf());
  EXPECT_EQ(ui->_ltInvisBlock, -1);
}

TEST_F(UIUtilityTest, LoaderWithoutTimeOutStaysUntilDone) {
  GameObject* loader = ui->_loaderScreenGO.Get();
  int timeouts = 0;
  ui->StartLoaderScreen(-1, "Too slow", [&] { ++timeouts; });
  Seconds(10);
  EXPECT_TRUE(loader->activeSelf());
  EXPECT_EQ(PopUp()->text, "");
  ui->DoneLoaderScreen();
  EXPECT_FALSE(loader->activeSelf());
  EXPECT_EQ(timeouts, 0);
}

TEST_F(UIUtilityTest, LoaderTimesOutWithItsMessage) {
  GameObject* loader = ui->_loaderScreenGO.Get();
  int timeouts = 0;
  ui->StartLoaderScreen(5, "Too slow", [&] { ++timeouts; });
  Seconds(4.9f);
  EXPECT_TRUE(loader->activeSelf());
  EXPECT_EQ(timeouts, 0);
  Seconds(0.2f);
  EXPECT_FALSE(loader->activeSelf());
  EXPECT_EQ(PopUp()->text, "Too slow");
  EXPECT_EQ(timeouts, 1);
  EXPECT_EQ(ui->_ltLoaderScreen, -1);
}

// Done before the time-out, or a new start, cancels the pending time-out.
TEST_F(UIUtilityTest, LoaderTimeOutIsCancelledByDoneOrARestart) {
  GameObject* loader = ui->_loaderScreenGO.Get();
  int timeouts = 0;
  ui->StartLoaderScreen(2, "late", [&] { ++timeouts; });
  Seconds(1);
  ui->DoneLoaderScreen();
  Seconds(2);
  EXPECT_EQ(timeouts, 0);
  EXPECT_EQ(PopUp()->text, "");

  ui->StartLoaderScreen(2, "late", [&] { ++timeouts; });
  Seconds(1);
  ui->StartLoaderScreen(-1);
  Seconds(3);
  EXPECT_TRUE(loader->activeSelf());
  EXPECT_EQ(timeouts, 0);

  Save()->SetLanguage(Language::English, false);
  ui->StartLoaderScreenLanguage(0.5f, {"Connection lost", "Koneksi putus"});
  Seconds(0.6f);
  EXPECT_EQ(PopUp()->text, "Connection lost");
}

}  // namespace
}  // namespace nk::test
