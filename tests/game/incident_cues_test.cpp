// How the players' café tells of its incidents: the pop-ups of an outage, a power cut and a
// children's fight read in the player's language, are drawn above everything else on screen
// (world labels included) on a backdrop fitted to them, and the fight is announced with its
// sound, shown by a sign over the fighters and announced again while nobody ends it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "computers/computer_set_script.h"
#include "core/room_power_script.h"
#include "persistence/save_load_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "support/cafe_world.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {
namespace {

class IncidentCuesTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(3, BootOptions{.scene = "Warnet"}));
    ui = UIUtilityManager::Instance();
    ASSERT_TRUE(ui && ui->_popUpText && ui->_popUpBackdrop);
  }
  void SetLanguage(Language lang) { SaveLoadDataManager::Instance()->SetLanguage(lang, false); }
  std::string PopUp() const { return ui->_popUpText->text; }
  bool BackdropShown() const { return ui->_popUpBackdrop->gameObject()->activeInHierarchy(); }
  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  // Runs until the pop-up showing now has gone.
  void WaitOutPopUp() { ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return PopUp().empty(); })); }

  UIUtilityManager* ui = nullptr;
};

TEST_F(IncidentCuesTest, PopUpsSpeakThePlayersLanguageAboveEverythingOnScreen) {
  Pc pc = BuildPc({2, 0, 6});  // its number floats over it: a world label on screen
  ASSERT_TRUE(pc.set);
  struct Case {
    const char* what;
    Language lang;
    std::function<void(bool)> incident;
    std::string text;
  } cases[] = {
      {"an outage", Language::English, [&](bool on) { gm->SetIsInternetMati(on); }, "Fix the internet!"},
      {"an outage", Language::Indonesia, [&](bool on) { gm->SetIsInternetMati(on); }, "Perbaiki internetnya!"},
      {"a power cut", Language::English, [&](bool on) { gm->SetIsMatiLampu(on); },
       RoomPowerScript::PowerCutMessage()[0]},
      {"a power cut", Language::Indonesia, [&](bool on) { gm->SetIsMatiLampu(on); },
       RoomPowerScript::PowerCutMessage()[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + (c.lang == Language::English ? " in English" : " in Indonesian"));
    SetLanguage(c.lang);
    c.incident(true);
    Frames(12);
    EXPECT_EQ(PopUp(), c.text);
    ASSERT_TRUE(BackdropShown());

    // Drawn last of all canvases, the backdrop just under the text and around it.
    std::vector<UICanvasDraw> canvases = BuildUIDrawList(*world);
    int batchOfText = -1, lastWithItems = -1, worldBatches = 0;
    for (size_t i = 0; i < canvases.size(); ++i) {
      if (canvases[i].items.empty()) continue;
      lastWithItems = static_cast<int>(i);
      worldBatches += canvases[i].overlay ? 0 : 1;
      for (size_t k = 0; k < canvases[i].items.size(); ++k) {
        const UIDrawItem& item = canvases[i].items[k];
        if (item.object != ui->_popUpText->gameObject()) continue;
        batchOfText = static_cast<int>(i);
        ASSERT_GT(k, 0u);
        const UIDrawItem& under = canvases[i].items[k - 1];
        EXPECT_EQ(under.object, ui->_popUpBackdrop->gameObject()) << "the backdrop is drawn just before the text";
        ASSERT_FALSE(item.lines.empty());
        float textWidth = item.lines.size() == 1 ? TextMetrics::LineWidth(item.lines[0], item.fontSize, item.fontStyle)
                                                 : item.rect.width;
        EXPECT_GE(under.rect.width, textWidth) << "the backdrop spans the message";
        EXPECT_LE(under.rect.width, item.rect.width + 2 * item.fontSize) << "and not the whole screen";
        EXPECT_GE(under.rect.height, item.lineHeight * static_cast<float>(item.lines.size()));
      }
    }
    EXPECT_GT(worldBatches, 0) << "a world label is on screen";
    EXPECT_EQ(batchOfText, lastWithItems) << "nothing is drawn over the pop-up";

    WaitOutPopUp();
    EXPECT_FALSE(BackdropShown()) << "the backdrop goes with its message";
    c.incident(false);
    Frames(2);
  }
}

TEST_F(IncidentCuesTest, AFightIsAnnouncedMarkedAndRemindedUntilItEnds) {
  SetLanguage(Language::English);
  Pc pc = BuildPc({2, 0, 6});
  ASSERT_TRUE(pc.set);
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return pc.set->State() == PCState::WaitBilling; }));
  pc.set->billingDuration = 600;
  Random::Stream("computers").InjectInts({40});  // a pair of children comes
  pc.set->AcceptBilling();
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return gm->IsLagiBerantem(); })) << "the children never fought";
  Frames(12);
  EXPECT_EQ(PopUp(), ComputerSetScript::FightMessage(1)[0]);
  EXPECT_EQ(PopUp(), "Kids are fighting at PC 1! Punch one to stop it.");
  EXPECT_EQ(Plays("fightStart"), 1);

  // A sign over the fighters says so in the player's language.
  ASSERT_TRUE(pc.set->berantemParticles);
  auto* sign = pc.set->berantemParticles->gameObject()->GetComponentInChildren<LanguageText>();
  ASSERT_NE(sign, nullptr);
  EXPECT_TRUE(sign->gameObject()->activeInHierarchy());
  EXPECT_EQ(sign->text, "FIGHT!");
  Vector3 fighters = (pc.set->bocah1->transform()->position() + pc.set->bocah2->transform()->position()) * 0.5f;
  Vector3 over = sign->transform()->position();
  EXPECT_NEAR(over.x, fighters.x, 0.05f);
  EXPECT_NEAR(over.z, fighters.z, 0.05f);
  EXPECT_GT(over.y, fighters.y + 1.5f) << "above their heads";

  // Left alone, the fight is announced again, in the language the player now reads.
  SetLanguage(Language::Indonesia);
  WaitOutPopUp();
  ASSERT_TRUE(world->RunUntil(static_cast<int>(ComputerSetScript::FIGHT_REMINDER_SECONDS * 60),
                              [&] { return !PopUp().empty(); }));
  EXPECT_EQ(PopUp(), "Bocah berantem di PC 1! Tonjok biar berhenti.");
  EXPECT_EQ(Plays("fightStart"), 2);
  EXPECT_EQ(sign->text, "BERANTEM!");

  // A punched fighter ends it: the sign goes at once and nothing more is announced.
  Ref<GameObject> signObject = sign->gameObject();
  pc.set->bocah1->BocahDipukulKabur();
  EXPECT_FALSE(gm->IsLagiBerantem());
  EXPECT_TRUE(!signObject || !signObject->activeInHierarchy());
  Seconds(ComputerSetScript::FIGHT_REMINDER_SECONDS + 2);
  EXPECT_EQ(Plays("fightStart"), 2);
}

}  // namespace
}  // namespace nk::test
