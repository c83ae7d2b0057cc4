// A short visit in the players' café: a PC built in the middle row calls a customer in from
// the street, the operator accepts on the screen, the customer pays and walks back out.
#include "characters/customer_npc_script.h"
#include "computers/billing_entry.h"
#include "computers/billing_manager.h"
#include "computers/op_warnet_screen_script.h"
#include "core/day_night_manager.h"
#include "platform/core/random.h"
#include "platform/ui/button.h"
#include "warnet_fixture.h"

namespace nk::test {
namespace {

using WarnetLoopTest = WarnetTest;

TEST_F(WarnetLoopTest, ACustomerWalksInIsAcceptedPaysAndLeaves) {
  gm->dayNightManager->SetIsNight(false);
  gm->dayNightManager->realLifeSecondsTo1InGameMinute = 0;  // the clock stands still
  Pc pc = BuildPc({3.0f, 0, 7.1f});
  ASSERT_NE(pc.set, nullptr);
  ASSERT_TRUE(gm->IsWarnetOpen());

  // From either end of the street to the middle row: about 30 m at a customer's pace.
  ASSERT_TRUE(world->RunUntil(90 * 60, [&] { return pc.set->State() == PCState::WaitBilling; }))
      << "no customer sat down";
  CustomerNPCScript* customer = pc.set->customer.Get();
  ASSERT_NE(customer, nullptr);
  customer->isSultan = false;
  Ref<GameObject> walker = customer->gameObject();

  auto* screen = world->FindObjectOfType<OPWarnetScreenScript>();
  ASSERT_NE(screen, nullptr);
  screen->SetScreenOpen(true);
  BillingEntry* entry = BillingManager::Instance()->EntryAt(pc.set->PCNumber() - 1);
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(entry->Accept->gameObject()->activeInHierarchy());
  Random::Stream("computers").InjectInts({99, 99});  // no children come; the customer stays to pay
  entry->Accept->Press();
  ASSERT_EQ(pc.set->State(), PCState::InUse);

  float money = gm->Money();
  // A first-tier set (bonus 2880) by day: Lp5.800 + 2880 for an hour, Lp11.000 + 2 × 2880 for
  // two, Lp16.000 + 3 × 2880 for three.
  ASSERT_FLOAT_EQ(pc.set->totalBonus, 2880);
  const float d = pc.set->billingDuration;
  const float price = d == 60 ? 8680 : d == 120 ? 16760 : 24640;
  Seconds(pc.set->billingDuration + 1.5f);
  EXPECT_NE(pc.set->State(), PCState::InUse);
  EXPECT_FLOAT_EQ(gm->Money(), money + price);
  EXPECT_TRUE(world->RunUntil(90 * 60, [&] { return !walker; })) << "the customer did not find the way out";
}

}  // namespace
}  // namespace nk::test
