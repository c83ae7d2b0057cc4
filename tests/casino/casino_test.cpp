// The casino as the player meets it on the operator's screen: prices, a play that is paid, turns
// and shuffles the cards and waits for the pick; a play the money cannot pay; the ad-paid play;
// each card's payout by tier with the police's count; the shuffle; a prize that stays in the café.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "casino/casino_item_data.h"
#include "casino_fixture.h"
#include "platform/ads/ad_service.h"
#include "platform/core/asset.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "shop/poster_controller.h"
#include "core/text_format.h"
#include "platform/ui/button.h"
#include "computers/op_warnet_screen_script.h"
#include "platform/ui/image.h"

namespace nk::test {
namespace {

// The window's four price texts.
std::vector<std::string> PriceTexts(const CasinoManager* m) {
  return {m->_priceMoneyLow->text, m->_priceMoneyHigh->text, m->_pricePCLow->text, m->_pricePCHigh->text};
}

TEST_F(CasinoTest, TheDecksAreLaidOutFaceUpWithTheirPricesAndTheWindowOpensFromTheTaskbar) {
  EXPECT_EQ(PriceTexts(casino), (std::vector<std::string>{"Lp2.000.000", "Lp10.000.000", "Lp2.000.000", "Lp10.000.000"}));
  ASSERT_EQ(casino->UIObjectCasinoMoneyLow.size(), casino->casinoMoneyItemDatasLow.size());
  ASSERT_EQ(casino->UIObjectCasinoPCHigh.size(), casino->casinoPCItemDatasHigh.size());
  // Each card at the index of its definition, its pictures and sparkle by its tier.
  for (size_t i = 0; i < casino->UIObjectCasinoMoneyHigh.size(); ++i) {
    UICasinoItem* card = casino->UIObjectCasinoMoneyHigh[i].Get();
    const CasinoMoneyItemData* data = casino->casinoMoneyItemDatasHigh[i].Get();
    SCOPED_TRACE(data->id());
    EXPECT_EQ(card->definitionId, data->id());
    EXPECT_FALSE(card->IsFaceDown());
    EXPECT_FALSE(card->IsButtonEnabled());
    const RewardType tier = data->GetRewardType();
    EXPECT_EQ(card->_loseMoney->activeSelf(), tier == RewardType::Dangerous);
    EXPECT_EQ(card->_smallMoney->activeSelf(), tier != RewardType::Dangerous);
    EXPECT_EQ(card->_mediumMoney->activeSelf(), tier == RewardType::Medium || tier == RewardType::High);
    EXPECT_EQ(card->_highMoney->activeSelf(), tier == RewardType::High);
    EXPECT_EQ(card->_sparkle->activeSelf(), tier == RewardType::High);
    EXPECT_EQ(card->_backgroundImage->sprite, casino->GetBackground(tier));
    EXPECT_EQ(card->_moneyText->text, TextFormat::CurrencyDigit(data->MoneyReward()));
  }
  EXPECT_EQ(casino->GetBackground(static_cast<RewardType>(7)), casino->dangerBackground);

  // The operator's taskbar button opens the money machine on its low tier.
  GameObject* screen = world->FindByPath("OperatorScreen");
  screen->GetComponent<OPWarnetScreenScript>()->SetScreenOpen(true);
  Frames(1);
  Button* tab = screen->transform()->Find("Panel/Taskbar/CasinoTab")->gameObject()->GetComponent<Button>();
  ASSERT_NE(tab, nullptr);
  tab->Press();
  Frames(1);
  EXPECT_TRUE(casino->casinoPanel->activeSelf());
  EXPECT_TRUE(casino->casinoMoneyUIParent->activeSelf());
  EXPECT_FALSE(casino->casinoPCUIParent->activeSelf());
  EXPECT_TRUE(casino->moneyLowLayout->gameObject()->activeSelf());
  EXPECT_FALSE(casino->moneyHighLayout->gameObject()->activeSelf());
  EXPECT_TRUE(casino->_lowCasinoTier->activeSelf());
  EXPECT_FALSE(casino->_highCasinoTier->activeSelf());
  // The operator's screen closing takes the casino with it.
  screen->transform()->Find("Panel")->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(casino->IsCasinoOpen());
}

// A paid play: charged after its short pause, every card turned face down one by one with its
// sound, then the buttons on; the pick pays, and a second later all cards are face up again.
TEST_F(CasinoTest, APaidPlayTurnsShufflesAndWaitsForThePick) {
  gm->SetMoney(2000000);
  ClearSounds();
  casino->ShowCasinoWindow(static_cast<int>(CasinoType::Money));
  casino->PlayCasino();
  EXPECT_TRUE(casino->_coverWhenPlaying->activeSelf());
  Seconds(0.05f);
  EXPECT_FLOAT_EQ(gm->Money(), 2000000) << "charged only after the pause";
  Seconds(0.1f);
  EXPECT_FLOAT_EQ(gm->Money(), 0);
  const size_t n = casino->_currentCasinoItems.size();
  ASSERT_GT(n, 2u);
  int down = 0;
  for (const auto& c : casino->_currentCasinoItems) down += c->IsFaceDown();
  EXPECT_LT(down, static_cast<int>(n)) << "the cards turn one at a time";
  ASSERT_TRUE(world->RunUntil(300, [&] { return casino->IsWaitingForPick(); }));
  EXPECT_EQ(Plays("card"), static_cast<int>(n));
  for (const auto& c : casino->_currentCasinoItems) {
    EXPECT_TRUE(c->IsFaceDown());
    EXPECT_TRUE(c->IsButtonEnabled());
  }
  UICasinoItem* picked = casino->_currentCasinoItems[0].Get();
  auto* data = world->Service<AssetDatabase>().FindAs<CasinoMoneyItemData>(picked->definitionId);
  ASSERT_NE(data, nullptr);
  picked->ChooseThisCasinoItem();
  EXPECT_FLOAT_EQ(gm->Money(), data->MoneyReward());
  EXPECT_FALSE(picked->IsFaceDown());
  for (const auto& c : casino->_currentCasinoItems) EXPECT_FALSE(c->IsButtonEnabled());
  Seconds(0.9f);
  EXPECT_TRUE(casino->_currentCasinoItems[1]->IsFaceDown()) << "the others stay down for a second";
  EXPECT_EQ(Plays("card2"), 0);
  Seconds(0.2f);
  for (const auto& c : casino->_currentCasinoItems) EXPECT_FALSE(c->IsFaceDown());
  EXPECT_EQ(Plays("card2"), 1);
  EXPECT_FALSE(casino->_coverWhenPlaying->activeSelf());
  Seconds(0.5f);
  for (const auto& c : casino->_currentCasinoItems)
    EXPECT_NEAR(c->transform()->localScale().x, 1.0f, 1e-4f) << "the pulse ends at the card's size";
}

// A play the money cannot pay: the duck, nothing charged, the cards stay face up, on both tiers.
TEST_F(CasinoTest, APlayTheMoneyCannotPayIsRefused) {
  struct Case {
    bool high;
    float money;
    bool plays;
  } cases[] = {{false, 1999999, false}, {false, 2000000, true}, {true, 9999999, false}, {true, 10000000, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.high ? "high " : "low ") + std::to_string(c.money));
    gm->SetMoney(c.money);
    ClearSounds();
    Play(CasinoType::Money, c.high);
    EXPECT_EQ(casino->IsWaitingForPick(), c.plays);
    EXPECT_EQ(Plays("duck"), c.plays ? 0 : 1);
    if (!c.plays) {
      EXPECT_FLOAT_EQ(gm->Money(), c.money);
      EXPECT_FALSE(casino->_coverWhenPlaying->activeSelf());
      for (const auto& card : casino->_currentCasinoItems) EXPECT_FALSE(card->IsFaceDown());
      continue;
    }
    EXPECT_FLOAT_EQ(gm->Money(), 0);
    casino->_currentCasinoItems[0]->ChooseThisCasinoItem();
    FinishPick();
  }
}

// A watched ad pays the next play, whatever tier it is then on; the prices show Lp0 until that
// play starts. Twenty ad plays a scene, then the ad button is gone for good.
TEST_F(CasinoTest, AnAdPaysOnePlayAndTwentyIsTheLimit) {
  LocalAdService& ads = world->Service<LocalAdService>();
  ads.ForceReady("all", true);
  gm->SetMoney(0);
  casino->ShowCasinoWindow(static_cast<int>(CasinoType::Money));
  EXPECT_TRUE(casino->_adsButton->activeSelf());
  casino->WatchAds();
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return casino->_isFree; })) << "the ad never finished";
  EXPECT_EQ(PriceTexts(casino), (std::vector<std::string>(4, "Lp0")));
  casino->ChooseCasinoTier(true);
  EXPECT_TRUE(casino->_isFree) << "the free play stays across tiers";
  casino->PlayCasino();
  EXPECT_EQ(PriceTexts(casino)[1], "Lp10.000.000") << "the prices come back as the play starts";
  ASSERT_TRUE(world->RunUntil(600, [&] { return casino->IsWaitingForPick(); })) << "a free play needs no money";
  EXPECT_FLOAT_EQ(gm->Money(), 0);
  EXPECT_FALSE(casino->_isFree);
  casino->_currentCasinoItems[0]->ChooseThisCasinoItem();
  FinishPick();
  for (int i = 1; i < CasinoManager::MAX_COUNTER; ++i) {
    ads.ForceReady("all", true);
    casino->WatchAds();
    ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return casino->_isFree; })) << "ad " << i + 1;
    casino->_isFree = false;
  }
  EXPECT_EQ(casino->_counter, CasinoManager::MAX_COUNTER);
  EXPECT_FALSE(casino->_adsButton->activeSelf());
  ads.ForceReady("all", true);
  casino->ShowCasinoWindow(static_cast<int>(CasinoType::PC));
  EXPECT_FALSE(casino->_adsButton->activeSelf()) << "not again in this scene";
}

// What each tier's money card pays and sounds, and when it counts a play for the police: only a
// High card, and only when the money after the win reaches the first category.
TEST_F(CasinoTest, AMoneyCardPaysByTierAndOnlyABigHighWinCountsForThePolice) {
  auto card = [&](RewardType tier, float amount) {
    auto c = std::make_unique<CasinoMoneyItemData>();
    c->_rewardType = tier;
    c->_moneyReward = amount;
    return c;
  };
  struct Case {
    RewardType tier;
    float amount, before;
    const char* sound;
    int counted;
  } cases[] = {
      {RewardType::Low, 500000, 1000000, "fart", 0},
      {RewardType::Medium, 3000000, 150000000, "CasinoMedium", 0},
      // Money is a float: 99,999,992 is the last amount below 100,000,000 it holds.
      {RewardType::High, 40000000, 59999992, "Celebration", 0},
      {RewardType::High, 40000000, 60000000, "Celebration", 1},
      {RewardType::Dangerous, -10000000, 200000000, "drama", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sound) + " " + std::to_string(c.before));
    police->currMainCount = 0;
    gm->SetMoney(c.before);
    ClearSounds();
    card(c.tier, c.amount)->GetReward();
    EXPECT_FLOAT_EQ(gm->Money(), c.before + c.amount);
    EXPECT_EQ(Plays(c.sound), 1);
    EXPECT_EQ(police->currMainCount, c.counted);
  }
}

// The shuffle never leaves a card in its place when it draws: two cards always swap.
TEST_F(CasinoTest, AShuffleOfTwoCardsAlwaysSwapsThem) {
  std::vector<Ref<UICasinoItem>> two = {casino->UIObjectCasinoPCLow[0], casino->UIObjectCasinoPCLow[1]};
  for (int round = 0; round < 40; ++round) {
    casino->_currentCasinoItems = two;
    casino->Shuffle();
    EXPECT_EQ(casino->_currentCasinoItems[0].Get(), two[1].Get()) << "round " << round;
    EXPECT_EQ(casino->_currentCasinoItems[1].Get(), two[0].Get());
    two = casino->_currentCasinoItems;
  }
  // Whole decks: every card still there once, and the order is the seed's.
  casino->ChooseCasinoTier(false);
  std::set<UICasinoItem*> before;
  for (const auto& c : casino->_currentCasinoItems) before.insert(c.Get());
  casino->Shuffle();
  std::set<UICasinoItem*> after;
  for (const auto& c : casino->_currentCasinoItems) after.insert(c.Get());
  EXPECT_EQ(before, after);
}

// An item card's prize comes to a delivery point and is one of the café's placed items: saved
// under its build item and back after a restart. A poster prize gets a poster id by its tier.
TEST_F(CasinoTest, AnItemPrizeIsDeliveredAndSurvivesARestart) {
  gm->SetMoney(10000000);
  Play(CasinoType::PC, true);
  ASSERT_TRUE(casino->IsWaitingForPick());
  UICasinoItem* tower = nullptr;
  for (const auto& c : casino->_currentCasinoItems)
    if (c->definitionId == "casino-pc-high-tower") tower = c.Get();
  ASSERT_NE(tower, nullptr);
  tower->ChooseThisCasinoItem();
  GameObject* prize = CasinoPCItemData::LastPrize();
  ASSERT_NE(prize, nullptr);
  EXPECT_EQ(prize->transform()->parent(), gm->WarnetItemParent.Get());
  bool atDelivery = false;
  for (Transform* d : world->FindByPath("DeliveryPoints")->transform()->children())
    atDelivery |= math::HorizontalDistance(d->position(), prize->transform()->position()) < 0.01f;
  EXPECT_TRUE(atDelivery);
  EXPECT_EQ(PickablesScript::SavedNameOf(prize), "tower-3");
  FinishPick();
  gm->SaveAll();
  ASSERT_NO_FATAL_FAILURE(Restart());
  int towers = 0;
  for (Transform* t : gm->WarnetItemParent->children()) towers += PickablesScript::SavedNameOf(t->gameObject()) == "tower-3";
  EXPECT_EQ(towers, 1);

  // Posters: a rare id for High, a common one below.
  auto& assets = world->Service<AssetDatabase>();
  for (const char* id : {"casino-pc-high-rare-poster", "casino-pc-low-poster"}) {
    SCOPED_TRACE(id);
    auto* data = assets.FindAs<CasinoPCItemData>(id);
    ASSERT_NE(data, nullptr);
    data->GetReward();
    GameObject* poster = CasinoPCItemData::LastPrize();
    ASSERT_NE(poster, nullptr);
    auto* pc = poster->GetComponentInChildren<PosterController>(true);
    ASSERT_NE(pc, nullptr);
    const bool rare = data->GetRewardType() == RewardType::High;
    DataManager* dm = DataManager::Instance();
    const auto& list = rare ? dm->_posterRareDatas : dm->_posterCommonDatas;
    EXPECT_TRUE(std::any_of(list.begin(), list.end(), [&](const auto& d) { return d.PosterID() == pc->PosterID(); }))
        << pc->PosterID();
  }
}

}  // namespace
}  // namespace nk::test

namespace nk::test {
namespace {

// The seed makes every shuffle repeatable: the same play after a restart lays the cards out the same.
TEST_F(CasinoTest, TheSameSeedShufflesTheSameWay) {
  auto order = [&] {
    gm->SetMoney(10000000);
    Play(CasinoType::Money, true);
    std::vector<std::string> ids;
    for (const auto& c : casino->_currentCasinoItems) ids.push_back(c->definitionId);
    return ids;
  };
  std::vector<std::string> first = order();
  ASSERT_EQ(first.size(), casino->casinoMoneyItemDatasHigh.size());
  std::vector<std::string> dealt;
  for (const auto& d : casino->casinoMoneyItemDatasHigh) dealt.push_back(d->id());
  EXPECT_NE(first, dealt) << "the play shuffled";
  ASSERT_NO_FATAL_FAILURE(Restart());
  EXPECT_EQ(order(), first);
}

}  // namespace
}  // namespace nk::test
