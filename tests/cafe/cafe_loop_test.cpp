// The first game loop in the shipped café: six parts make PC 1, a customer walks in from the
// street, sits and proposes; the operator accepts on the operator's screen; the time runs
// down; the customer pays (or runs off by the odds) and the PC is free again.
#include "activities/on_trigger_enter_op_warnet_screen.h"
#include "cafe_fixture.h"
#include "platform/ads/ad_service.h"
#include "core/text_format.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/language_text.h"

namespace nk::test {
namespace {

using CafeLoopTest = CafeTest;

// The whole visit, paid: the entry's proposal by the price rule, accept, the countdown, the
// payment (reaction, money and the save file), the set back in standby, the customer gone.
TEST_F(CafeLoopTest, ACustomerComesPlaysAndPays) {
  Pc pc = BuildPc({0, 0, 5});
  ComputerSetScript* set = pc.set;
  EXPECT_EQ(set->PCNumber(), 1);
  EXPECT_FALSE(set->canvas->activeSelf()) << "the checklist hides once the PC is complete";
  EXPECT_TRUE(set->tableNumCanvas[0]->activeSelf());
  EXPECT_EQ(set->tableNumText[0]->text, "1");
  EXPECT_TRUE(gm->IsWarnetOpen());

  CustomerNPCScript* customer = Seated(set);
  ASSERT_NE(customer, nullptr);
  Ref<GameObject> walker = customer->gameObject();
  EXPECT_FLOAT_EQ(set->totalBonus, 6 * 480) << "six first-tier parts of Lp480 each";
  ASSERT_FALSE(gm->dayNightManager->IsNight()) << "the prices below are the day's";
  const float price = FirstTierDayPrice(set->billingDuration, customer->isSultan);

  screen->SetScreenOpen(true);
  BillingEntry* entry = EntryOf(set);
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->PCNumberText->text, "PC #1");
  std::string hours = BillingEntry::FormatHours(set->billingDuration / 60);
  EXPECT_EQ(entry->ProposalText->text, "Paket " + hours + " jam");
  EXPECT_EQ(entry->PriceText->text, "Lp" + TextFormat::CurrencyDigit(price));
  ASSERT_TRUE(entry->Accept->gameObject()->activeInHierarchy());

  SetDraws().InjectInts({99, 99});  // no children come; at the end the customer stays to pay
  entry->Accept->Press();
  EXPECT_EQ(set->State(), PCState::InUse);
  float money = gm->Money();
  Seconds(set->billingDuration - 1);
  EXPECT_EQ(set->State(), PCState::InUse);
  EXPECT_EQ(entry->DurationText->text, "00:01");
  Seconds(1.5f);
  EXPECT_NE(set->State(), PCState::InUse);
  EXPECT_FLOAT_EQ(gm->Money(), money + price);
  ASSERT_TRUE(walker);
  ASSERT_NO_FATAL_FAILURE(ExpectPaidShownAndSaved(customer, price));
  EXPECT_NE(set->customer.Get(), customer) << "the set let its customer go";
  EXPECT_TRUE(Gone(walker)) << "the customer walked back out to the street";
}

// The same visit ending the other way: the customer runs off unpaid, open to a punch that
// makes it pay once.
TEST_F(CafeLoopTest, ARunawayPaysOnlyWhenPunched) {
  Pc pc = BuildPc({0, 0, 5});
  CustomerNPCScript* customer = Seated(pc.set);
  ASSERT_NE(customer, nullptr);
  customer->isSultan = false;
  Ref<GameObject> walker = customer->gameObject();
  SetDraws().InjectInts({99, 1});  // no children; then the run-away draw
  pc.set->AcceptBilling();
  float money = gm->Money();
  Seconds(pc.set->billingDuration + 0.5f);
  EXPECT_FLOAT_EQ(gm->Money(), money);
  ASSERT_TRUE(walker);
  EXPECT_TRUE(walker->CompareTag("CustomerKabur"));
  EXPECT_EQ(walker->layer(), Layers::NameToLayer("InteractableNPC"));
  Seconds(1);
  customer->DitonjokPasKabur();  // the player's punch
  customer->DitonjokPasKabur();
  float paid = gm->Money() - money;
  EXPECT_FLOAT_EQ(paid, FirstTierDayPrice(pc.set->billingDuration, false));
  EXPECT_TRUE(Gone(walker));
}

// The desk's talk point opens the operator's screen with its reward buttons checked afresh,
// and closes it again.
TEST_F(CafeLoopTest, TheDesksTalkPointOpensTheScreenWithFreshRewards) {
  auto* talk = world->FindObjectOfType<OnTriggerEnterOPWarnetScreen>();
  ASSERT_NE(talk, nullptr);
  EXPECT_FALSE(screen->IsScreenOpen());
  EXPECT_FALSE(screen->_freeMoneyBtn->activeSelf());
  world->Service<LocalAdService>().ForceReady("all", true);
  talk->Execute();
  EXPECT_TRUE(screen->IsScreenOpen());
  EXPECT_TRUE(screen->_freeMoneyBtn->activeSelf());
  EXPECT_TRUE(screen->_freeDekorBtn->activeSelf());
  talk->Execute();
  EXPECT_FALSE(screen->IsScreenOpen());
}

}  // namespace
}  // namespace nk::test
