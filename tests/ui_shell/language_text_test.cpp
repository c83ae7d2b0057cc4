// Texts in both languages: shown for the current language, switched at once while active,
// caught up when shown again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/language_audit.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"
#include "ui_shell_fixture.h"

namespace nk::test {
namespace {

class LanguageTextTest : public UIShellTest {
 protected:
  void SetUp() override {
    canvas = MakeCanvas();
    Save();
    Frames(1);  // the save manager reads its (absent) file: a new game, in Indonesian
  }
  LanguageText* MakeText(const std::string& name, std::vector<std::string> texts, std::string shown = "") {
    RectTransform* rt = Place(name, canvas, {0, 0});
    // Filled before it wakes, as scene data does.
    rt->gameObject()->SetActive(false);
    auto* t = Add<LanguageText>(rt);
    t->stringText = std::move(texts);
    t->text = std::move(shown);
    rt->gameObject()->SetActive(true);
    return t;
  }
  Canvas* canvas = nullptr;
};

TEST_F(LanguageTextTest, ActiveTextsSwitchAtOnce) {
  LanguageText* play = MakeText("Play", {"Play", "Main"});
  LanguageText* settings = MakeText("Settings", {"Settings", "Pengaturan"});
  EXPECT_EQ(Save()->GetLanguage(), Language::Indonesia);
  EXPECT_EQ(play->text, "Main");
  EXPECT_EQ(settings->text, "Pengaturan");
  Save()->SetLanguage(Language::English, false);
  EXPECT_EQ(play->text, "Play");  // no frame needed
  EXPECT_EQ(settings->text, "Settings");
  Save()->SetLanguage(Language::Indonesia, false);
  EXPECT_EQ(play->text, "Main");
}

struct EntriesCase {
  std::vector<std::string> entries;
  std::string english, indonesian;
};

TEST_F(LanguageTextTest, ShortListsFallBackToTheFirstEntryOrKeepTheText) {
  const EntriesCase cases[] = {
      {{"Only"}, "Only", "Only"},
      {{}, "kept", "kept"},
      {{"A", "B", "C"}, "A", "B"},
  };
  int n = 0;
  for (const EntriesCase& c : cases) {
    LanguageText* t = MakeText("T" + std::to_string(n++), c.entries, "kept");
    Save()->SetLanguage(Language::English, false);
    EXPECT_EQ(t->text, c.english);
    Save()->SetLanguage(Language::Indonesia, false);
    EXPECT_EQ(t->text, c.indonesian);
  }
  // A value beyond the languages reads as the first entry.
  LanguageText* t = MakeText("Odd", {"first", "second"});
  t->ChangeLanguage(static_cast<Language>(5));
  EXPECT_EQ(t->text, "first");
  t->ChangeLanguage(static_cast<Language>(-1));
  EXPECT_EQ(t->text, "first");
}

TEST_F(LanguageTextTest, HiddenTextCatchesUpWhenShownAgain) {
  LanguageText* t = MakeText("Salary", {"Salary", "Gaji"});
  t->gameObject()->SetActive(false);
  Save()->SetLanguage(Language::English, false);
  EXPECT_EQ(t->text, "Gaji");  // not following while hidden
  t->gameObject()->SetActive(true);
  EXPECT_EQ(t->text, "Salary");

  // A disabled component stops following too.
  t->SetEnabled(false);
  Save()->SetLanguage(Language::Indonesia, false);
  EXPECT_EQ(t->text, "Salary");
  t->SetEnabled(true);
  EXPECT_EQ(t->text, "Gaji");
}

TEST_F(LanguageTextTest, ReplacedTextsShowAfterUpdate) {
  LanguageText* t = MakeText("Proposal", {"", ""});
  t->stringText = {"3 hours", "3 jam"};
  EXPECT_EQ(t->text, "");
  t->UpdateCurrentLanguage();
  EXPECT_EQ(t->text, "3 jam");
}

// Texts from scene data follow too: the loading screen's label of the shipped template.
TEST_F(LanguageTextTest, ShippedLoaderLabelShowsTheCurrentLanguage) {
  LoadManagers();
  UIUtilityManager* ui = UIUtilityManager::Instance();
  ui->StartLoaderScreen(-1);
  auto* label = ui->_loaderScreenGO->GetComponentInChildren<LanguageText>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "Memuat...");
  Save()->SetLanguage(Language::English, false);
  EXPECT_EQ(label->text, "Loading...");
}

// The play-test's audit of the screen: a two-language text left showing the other language is
// found, so is a plain text that reads as the other language's entry, but not a word both
// languages share, and nothing hidden under a full-screen panel counts.
TEST_F(LanguageTextTest, AuditFindsWhatIsOnTheScreenInTheOtherLanguage) {
  Save()->SetLanguage(Language::English, false);
  Frames(1);
  MakeText("Chair", {"Chairs", "Kursi"});
  MakeText("Monitors", {"Monitors", "Monitor"});
  LanguageText* stuck = MakeText("Stuck", {"Close", "Tutup"});
  stuck->text = "Tutup";  // as if it missed the switch
  auto plain = [&](const char* name, const char* text, Component* parent) {
    Add<Text>(Place(name, parent, {0, -100}))->text = text;
  };
  plain("ChairLabel", "Kursi", canvas);
  plain("MonitorLabel", "Monitor", canvas);
  plain("Price", "Lp1.500", canvas);
  LanguageAudit::Report r = LanguageAudit::Check(*world, Language::English);
  EXPECT_EQ(r.texts, 6);
  ASSERT_EQ(r.wrong.size(), 2u);
  EXPECT_NE(r.wrong[0].find("Stuck \"Tutup\""), std::string::npos) << r.wrong[0];
  EXPECT_NE(r.wrong[1].find("ChairLabel \"Kursi\""), std::string::npos) << r.wrong[1];

  // A full-screen panel on a canvas above hides them all but its own text.
  Canvas* top = MakeCanvas("Top");
  top->sortingOrder = 10;
  RectTransform* shade = Place("Shade", top, {0, 0});
  shade->anchorMin = {0, 0};
  shade->anchorMax = {1, 1};
  shade->sizeDelta = {0, 0};
  Add<Image>(shade)->color = Color::Black();
  MakeText("Note", {"Paused", "Jeda"}, "Paused")->transform()->SetParent(top->transform(), false);
  r = LanguageAudit::Check(*world, Language::English);
  EXPECT_EQ(r.texts, 1);
  EXPECT_TRUE(r.wrong.empty());
}

}  // namespace
}  // namespace nk::test
