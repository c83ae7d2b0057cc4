// The police in the test café: the arrest roll after big casino wins, the arrest and the
// officer's share, the jail and its two ways out, three punches on an officer, the toilet of the
// first stay, and what a restart finds.
#include <string>
#include <vector>

#include "ads/external_manager.h"
#include "characters/satpam_state.h"
#include "persistence/save_load_data_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "police/on_trigger_npc_prisoner.h"
#include "police/police_npc_script.h"
#include "police/police_system_manager.h"
#include "support/cafe_world.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"
#include "core/text_format.h"

namespace nk::test {
namespace {

class PoliceTest : public CafeWorldTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Restart()); }
  // A fresh world on the same data folder, as a restart of the game.
  void Restart() {
    if (gm) {
      world.reset();
      Layers::Reset();
      world = std::make_unique<World>();
    }
    ASSERT_NO_FATAL_FAILURE(BootCafe(20240607));
    police = gm->policeManager.Get();
    ASSERT_NE(police, nullptr);
    save = SaveLoadDataManager::Instance();
    ASSERT_TRUE(save && save->GetPlayerSaveData());
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
  }
  PlayerSaveData& Record() { return *save->GetPlayerSaveData(); }
  RandomStream& Draws() { return Random::Stream("police"); }
  bool Near(const char* node) {
    return math::HorizontalDistance(Feet(), world->FindByPath(node)->transform()->position()) < 0.05f;
  }
  // Until the player stands in the jail (the arrest or the jailing done).
  bool RunUntilJailed(float seconds = 30) {
    return world->RunUntil(static_cast<int>(seconds * 60), [&] { return police->IsJailed() && Near("Jail/PlayerJailPos"); });
  }
  bool RunUntilFree(float seconds = 10) {
    return world->RunUntil(static_cast<int>(seconds * 60), [&] { return !police->IsJailed() && Near("Jail/PlayerFreePos"); });
  }
  OnTriggerNPCPrisoner* Prisoner(bool ads) {
    for (const auto& p : police->prisoner)
      if (p && p->_isAds == ads) return p.Get();
    return nullptr;
  }
  int Toilets() {
    int n = 0;
    for (Transform* t : gm->WarnetItemParent->children()) n += PickablesScript::SavedNameOf(t->gameObject()) == "toilet";
    return n;
  }
  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }

  PoliceSystemManager* police = nullptr;
  SaveLoadDataManager* save = nullptr;
};

// Which wins count and when the roll comes: nothing below category 1; from there every counted
// play from the second on rolls with the category's chance, a miss raises both chances by five,
// a hit arrests and starts again from 0 plays and the starting chances.
TEST_F(PoliceTest, BigWinsCountAndRollWithARisingChance) {
  gm->SetMoney(99999992);  // the last float below 100,000,000
  police->AddMainCount();
  EXPECT_EQ(police->currMainCount, 0);

  gm->SetMoney(150000000);
  police->AddMainCount();
  EXPECT_EQ(police->currMainCount, 1);
  EXPECT_FLOAT_EQ(police->chanceKetangkepCat1, 30) << "the first play does not roll";
  Draws().InjectInts({30});  // a chance of 30 hits below 30 only
  police->AddMainCount();
  EXPECT_FALSE(police->IsCaught());
  EXPECT_EQ(police->currMainCount, 2);
  EXPECT_FLOAT_EQ(police->chanceKetangkepCat1, 35);
  EXPECT_FLOAT_EQ(police->chanceKetangkepCat2, 35) << "both chances rise";
  Draws().InjectInts({34});
  police->AddMainCount();
  EXPECT_TRUE(police->IsCaught());
  EXPECT_EQ(police->currMainCount, 0);
  EXPECT_FLOAT_EQ(police->chanceKetangkepCat1, 30);
  EXPECT_FLOAT_EQ(police->chanceKetangkepCat2, 30);
  EXPECT_TRUE(Record().IsPoliceCaught);
  EXPECT_FALSE(gm->IsWarnetOpen()) << "the café closes";
  EXPECT_TRUE(police->ketangkepPopUp->activeSelf());
}

// Category 2 rolls with its own chance.
TEST_F(PoliceTest, TheRichestRollWithTheSecondCategorysChance) {
  gm->SetMoney(2000000000);
  police->chanceKetangkepCat1 = 100;
  police->chanceKetangkepCat2 = 0;
  police->currMainCount = 1;
  Draws().InjectInts({0});
  police->AddMainCount();
  EXPECT_FALSE(police->IsCaught());
  EXPECT_FLOAT_EQ(police->chanceKetangkepCat1, 105);
}

// The arrest: the officer walks up, says his share in both languages and takes it; the save says
// jailed; a few seconds later the player is in the jail, the officer gone, the prisoners' offers up.
TEST_F(PoliceTest, TheOfficerTakesHisShareByCategoryAndThePlayerIsJailed) {
  struct Case {
    float money, fine;
    const char* en;
    const char* id;
  } cases[] = {
      {200000000, 10000000, "I'll take Lp10.000.000 off your money", "Duit lu gw ambil Lp10.000.000"},
      {2000000000, 600000000, "I'll take Lp600.000.000 off your money", "Duit lu gw ambil Lp600.000.000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.money));
    gm->SetMoney(c.money);
    police->Ketangkep();
    PoliceNPCScript* officer = police->police.Get();
    ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return officer->gameObject()->activeSelf(); }));
    EXPECT_TRUE(Near("PoliceSpots/PlayerKetangkep"));
    EXPECT_EQ(officer->State(), SatpamState::WalkBack);
    EXPECT_FLOAT_EQ(gm->Money(), c.money) << "nothing is taken before he is there";
    ASSERT_TRUE(world->RunUntil(40 * 60, [&] { return officer->State() == SatpamState::Idle; })) << "he never arrived";
    EXPECT_FLOAT_EQ(gm->Money(), c.money - c.fine);
    EXPECT_TRUE(officer->dialogueCanvas->activeSelf());
    EXPECT_EQ(officer->dialogueText->stringText, (std::vector<std::string>{c.en, c.id}));
    EXPECT_FALSE(Record().IsPoliceCaught);
    EXPECT_TRUE(Record().IsInJail);
    EXPECT_FALSE(police->IsJailed()) << "he talks first";
    ASSERT_TRUE(RunUntilJailed());
    EXPECT_FALSE(officer->gameObject()->activeSelf());
    EXPECT_EQ(Prisoner(false)->text->stringText[1], "Bayar gue Lp" + TextFormat::CurrencyDigit(police->GetTotalPrisonerCost()) +
                                                        " entar gue bantu kabur");
    Prisoner(false)->Execute();
    ASSERT_TRUE(RunUntilFree());
  }
}

// A restart while caught replays the arrest and takes the fine then; a restart while jailed
// after an arrest starts in jail; a restart after being jailed for punching starts free.
TEST_F(PoliceTest, ARestartFindsThePlayerWhereThePoliceLeftHim) {
  gm->SetMoney(200000000);
  police->Ketangkep();
  Frames(2);
  ASSERT_TRUE(Record().IsPoliceCaught);
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_TRUE(police->IsCaught()) << "the arrest replays";
  EXPECT_FLOAT_EQ(gm->Money(), 200000000);
  ASSERT_TRUE(RunUntilJailed(60));
  EXPECT_FLOAT_EQ(gm->Money(), 190000000) << "the fine is taken when he arrives";

  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_TRUE(police->IsJailed());
  ASSERT_TRUE(RunUntilJailed(10)) << "a jailed player starts in jail";
  EXPECT_FLOAT_EQ(gm->Money(), 190000000) << "no second fine";
  Prisoner(false)->Execute();
  ASSERT_TRUE(RunUntilFree());
  EXPECT_FALSE(Record().IsInJail);

  police->SetPoliceHitCount(police->policeHitCountToPrison);
  ASSERT_TRUE(RunUntilJailed(10));
  EXPECT_FALSE(Record().IsInJail);
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_FALSE(police->IsJailed());
  EXPECT_FALSE(police->IsCaught());
}

// The paid way out costs the base and 5 % of the money, even more than the player has; the café
// opens and the player stands outside.
TEST_F(PoliceTest, PayingAPrisonerFreesThePlayerWhateverTheMoney) {
  struct Case {
    float money, after;
  } cases[] = {{100000000, 90000000}, {2000000, -3100000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.money));
    gm->SetMoney(c.money);
    police->MasukPenjara();
    ASSERT_TRUE(RunUntilJailed());
    ASSERT_TRUE(Prisoner(false)->IsUsable());
    world->Service<AudioSystem>().ClearLog();
    Prisoner(false)->Execute();
    EXPECT_FALSE(Prisoner(false)->IsUsable()) << "one use a stay";
    EXPECT_FLOAT_EQ(gm->Money(), c.after);
    EXPECT_EQ(Plays("cash"), 1);
    ASSERT_TRUE(RunUntilFree());
    EXPECT_TRUE(gm->IsWarnetOpen());
  }
}

// The ad prisoner is there only while an ad is ready. Without one his help shows the ad failure
// and the player stays; with one the player goes free and pays nothing.
TEST_F(PoliceTest, TheAdPrisonerFreesForAnAdOnlyWhenOneIsReady) {
  LocalAdService& ads = world->Service<LocalAdService>();
  ads.ForceReady("all", false);
  gm->SetMoney(50000000);
  police->MasukPenjara();
  ASSERT_TRUE(RunUntilJailed());
  OnTriggerNPCPrisoner* adPrisoner = Prisoner(true);
  EXPECT_FALSE(adPrisoner->gameObject()->activeSelf());
  adPrisoner->Execute();
  Frames(5);
  UIUtilityManager* ui = UIUtilityManager::Instance();
  ASSERT_TRUE(ui && ui->_popUpText);
  EXPECT_EQ(ui->_popUpText->text, ExternalManager::TEXT_ADS_FAIL[1]);
  Seconds(5);
  EXPECT_TRUE(police->IsJailed());
  EXPECT_TRUE(Near("Jail/PlayerJailPos"));
  EXPECT_TRUE(Prisoner(false)->IsUsable()) << "the paid way out is still there";

  // The next stay, with an ad ready.
  Prisoner(false)->Execute();
  ASSERT_TRUE(RunUntilFree());
  ads.ForceReady("all", true);
  police->MasukPenjara();
  ASSERT_TRUE(RunUntilJailed());
  ASSERT_TRUE(adPrisoner->gameObject()->activeSelf());
  EXPECT_EQ(adPrisoner->text->stringText[0], "Hug me, and I'll help you escape for free");
  const float money = gm->Money();
  adPrisoner->Execute();
  ASSERT_TRUE(RunUntilFree(120)) << "the ad never paid";
  EXPECT_FLOAT_EQ(gm->Money(), money);
}

// Three punches on an officer tagged Polisi, thrown through the hands: jailed without a fine and
// without the saved flag; two are not enough. The toilet comes with the first stay only and stays.
TEST_F(PoliceTest, ThreePunchesOnAnOfficerJailThePlayerAndTheFirstStayGivesTheToilet) {
  GameObject* guard = world->FindByPath("JailGuard");
  ASSERT_TRUE(guard && guard->CompareTag("Polisi"));
  gm->SetMoney(5000000);
  Vector3 at = guard->transform()->position();
  // In front of him on the street, a step away.
  fpc->transform()->SetPosition(at + Vector3{0, 0, -1.0f});
  Frames(3);
  EXPECT_EQ(Toilets(), 0);
  for (int blow = 1; blow <= 3; ++blow) {
    SCOPED_TRACE("blow " + std::to_string(blow));
    AimAt(CentreOf(guard));
    Frames(1);
    world->Service<InputSystem>().touch().Tap("Punch");
    ASSERT_TRUE(world->RunUntil(120, [&] {
      AimAt(CentreOf(guard));
      return player->readyToHit && police->PoliceHitCount() != blow - 1;
    }));
    if (blow < 3) {
      EXPECT_EQ(police->PoliceHitCount(), blow);
      EXPECT_FALSE(police->IsJailed());
    }
  }
  EXPECT_TRUE(police->IsJailed());
  EXPECT_EQ(police->PoliceHitCount(), 0);
  ASSERT_TRUE(RunUntilJailed());
  EXPECT_FLOAT_EQ(gm->Money(), 5000000) << "no fine";
  EXPECT_FALSE(Record().IsInJail);
  EXPECT_EQ(Toilets(), 1);
  EXPECT_TRUE(save->IsUpdateCompleted(UpdateID::FirstTimePenjara));
  Prisoner(false)->Execute();
  ASSERT_TRUE(RunUntilFree());
  police->MasukPenjara();
  ASSERT_TRUE(RunUntilJailed());
  EXPECT_EQ(Toilets(), 1) << "only the first stay gives one";
  gm->SaveAll();
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(Toilets(), 1) << "the toilet is one of the café's items";
}

}  // namespace
}  // namespace nk::test
