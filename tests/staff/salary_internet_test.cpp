// The salary window's pay and timers, the technician's call and the router upgrades.
#include "staff_fixture.h"

#include "persistence/save_load_data_manager.h"
#include "platform/ui/text.h"

namespace nk::test {
namespace {

TEST_F(StaffTest, PayingTakesMoreThanThePriceAndAddsThePaidTime) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  struct Case {
    int index;
    float cost, added;
    float* timer;
  };
  const Case cases[] = {{0, 100000, 300, &guard->timerPay}, {1, 150000, 480, &electrician->timerPay}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const float before = *c.timer;
    // Exactly the price is not enough.
    gm->SetMoney(c.cost);
    int ducks = Plays("duck"), cash = Plays("cash");
    EXPECT_FALSE(gaji->PaySalary(c.index));
    EXPECT_EQ(gm->Money(), c.cost);
    EXPECT_EQ(*c.timer, before);
    EXPECT_EQ(Plays("duck"), ducks + 1);
    EXPECT_EQ(Plays("cash"), cash);
    gm->SetMoney(c.cost + 1);
    EXPECT_TRUE(gaji->PaySalary(c.index));
    EXPECT_EQ(gm->Money(), 1);
    EXPECT_EQ(*c.timer, before + c.added);
    EXPECT_EQ(Plays("cash"), cash + 1);
  }
  // Another index does nothing at all, not even a sound.
  gm->SetMoney(1e7f);
  int ducks = Plays("duck");
  EXPECT_FALSE(gaji->PaySalary(2));
  EXPECT_EQ(gm->Money(), 1e7f);
  EXPECT_EQ(Plays("duck"), ducks);
}

TEST_F(StaffTest, TheSalaryWindowShowsPricesAndTheTimeLeft) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(GajiManager::TimerText(3725), "01:02:05");
  EXPECT_EQ(GajiManager::TimerText(300), "00:05:00");
  EXPECT_EQ(GajiManager::TimerText(-5), "00:00:00");
  EXPECT_EQ(GajiManager::TimerText(90061), "01:01:01");  // a whole day and more: the day is not shown
  EXPECT_EQ(gaji->_satpamButtonText->stringText, (std::vector<std::string>{"Lp100.000/5 minutes", "Lp100.000/5 menit"}));
  EXPECT_EQ(gaji->_tukangListrikButtonText->stringText,
            (std::vector<std::string>{"Lp150.000/8 minutes", "Lp150.000/8 menit"}));
  // Not hired, the guard's time stands still: the open window reads it as it is.
  guard->timerPay = 3725;
  gaji->SetIsWindowOpen(true);
  Frames(2);
  EXPECT_EQ(gaji->_satpamTimerText->text, "01:02:05");
  // Both panels stay locked until the quests hire them.
  EXPECT_TRUE(gaji->_lockedSatpamPanel->activeSelf());
  EXPECT_TRUE(gaji->_lockedTukangListrikPanel->activeSelf());
}

TEST_F(StaffTest, TheTechnicianIsRefusedWhileTheInternetWorksInBothLanguages) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  struct Case {
    Language lang;
    const char* text;
  };
  const Case cases[] = {{Language::English, "Your router is doing fine!"}, {Language::Indonesia, "Routernya tidak ada masalah"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SaveLoadDataManager::Instance()->SetLanguage(c.lang, false);
    gm->SetMoney(1e6f);
    int ducks = Plays("duck");
    EXPECT_FALSE(net->CallNPCInternet(0));
    EXPECT_EQ(Plays("duck"), ducks + 1);
    EXPECT_EQ(PopUp(), c.text);
    EXPECT_EQ(gm->Money(), 1e6f);
    EXPECT_EQ(tech->State(), TeknisiInternetState::Standby);
    // Four seconds, not the default two.
    Seconds(3.8f);
    EXPECT_TRUE(PopUpRunning());
    Seconds(0.5f);
    EXPECT_FALSE(PopUpRunning());
  }
}

TEST_F(StaffTest, OneCallPerOutageAndTheInstantOneRunsIntoDebt) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  gm->SetMoney(1000);
  gm->SetIsInternetMati(true);
  Seconds(2.5f);  // the outage's own pop-up
  EXPECT_TRUE(net->CallNPCInternet(2));
  EXPECT_EQ(gm->Money(), 1000 - 690000);
  EXPECT_EQ(tech->State(), TeknisiInternetState::Fixing);
  // A second call in the same outage is refused and costs nothing.
  EXPECT_FALSE(net->CallNPCInternet(0));
  EXPECT_EQ(gm->Money(), 1000 - 690000);
  EXPECT_EQ(PopUp(), "Routernya tidak ada masalah");
  Seconds(2.8f);
  EXPECT_TRUE(gm->IsInternetMati());
  Seconds(0.4f);
  EXPECT_FALSE(gm->IsInternetMati());
  EXPECT_EQ(tech->State(), TeknisiInternetState::Exit);
  // He walks back to his waiting place; the next outage may call him again.
  EXPECT_TRUE(RunFor(40, [&] { return tech->State() == TeknisiInternetState::Standby; }));
  gm->SetMoney(60000);
  gm->SetIsInternetMati(true);
  EXPECT_TRUE(net->CallNPCInternet(0));
  EXPECT_EQ(gm->Money(), 10000);
  EXPECT_EQ(tech->State(), TeknisiInternetState::WalkToRouter);
  EXPECT_TRUE(RunFor(60, [&] { return !gm->IsInternetMati(); }));
}

TEST_F(StaffTest, RouterUpgradesLowerTheChanceAndShowTheirAntennas) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(net->_chance->text, "50%");
  EXPECT_EQ(net->_prices[0]->text, "Lp25.000");
  gm->PercentageChanceInternetMati = 50;  // the default base chance (the fixture turns outages off)
  gm->SetMoney(1e6f);
  EXPECT_TRUE(net->PurchaseSpecialItem(0));
  EXPECT_TRUE(net->PurchaseSpecialItem(1));
  EXPECT_EQ(net->_chance->text, "25%");
  EXPECT_EQ(gm->Money(), 1e6f - 75000);
  EXPECT_TRUE(net->SoldPanel[1]->activeSelf());
  EXPECT_TRUE(net->_routerAntennas[1]->activeSelf());
  EXPECT_FALSE(net->_routerAntennas[2]->activeSelf());
  // Bought once only.
  EXPECT_FALSE(net->PurchaseSpecialItem(1));
  EXPECT_EQ(gm->Money(), 1e6f - 75000);
  EXPECT_TRUE(SaveLoadDataManager::Instance()->IsItemOwned("special5"));
}

}  // namespace
}  // namespace nk::test
