// The autoplay bot with the casino and the police: rich, it plays a hand through the casino's
// window; caught, it waits for the officer and then gets itself out of jail through a prisoner.
#include "autoplay/autoplay_operator.h"
#include "casino/casino_item_data.h"
#include "casino/casino_manager.h"
#include "police/police_system_manager.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class PoliceBotTest : public CafeWorldTest {};

TEST_F(PoliceBotTest, TheRichBotPlaysTheCasinoAndGetsItselfOutOfJail) {
  ASSERT_NO_FATAL_FAILURE(BootCafe(7));
  gm->SetMoney(300000000);
  AutoplayOperator* bot = AutoplayOperator::Install(*world);
  ASSERT_NE(bot, nullptr);
  ASSERT_TRUE(world->RunUntil(120 * 60, [&] { return bot->summary().casinoPlays >= 1; })) << bot->StatusLine();
  // Rich enough for the high tier: its price paid and one of its cards won.
  bool aHighCard = false;
  for (const auto& card : CasinoManager::Instance()->casinoMoneyItemDatasHigh)
    aHighCard |= card->MoneyReward() - CasinoManager::PRICE_CASINO_MONEY_HIGH == bot->summary().casinoNet;
  EXPECT_TRUE(aHighCard) << bot->summary().casinoNet;
  EXPECT_TRUE(world->RunUntil(3 * 60, [&] { return !CasinoManager::Instance()->IsCasinoOpen(); }))
      << "it closes the window after its hand";
  EXPECT_EQ(bot->summary().casinoPlays, 1) << "one hand an hour";
  PoliceSystemManager* police = gm->policeManager.Get();
  ASSERT_NE(police, nullptr);
  police->Ketangkep();
  ASSERT_TRUE(world->RunUntil(120 * 60, [&] { return !bot->summary().jailExits.empty(); })) << bot->StatusLine();
  EXPECT_FALSE(police->IsJailed());
  EXPECT_EQ(bot->summary().arrests, 1);
  EXPECT_EQ(bot->summary().jailings, 1);
  EXPECT_EQ(bot->summary().jailExits.count("paying a prisoner"), 1u);
  EXPECT_NE(bot->summary().Text().find("arrests 1, jailed 1, out by paying a prisoner 1"), std::string::npos);
}

}  // namespace
}  // namespace nk::test
