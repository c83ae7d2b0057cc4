// The set's state machine: calling a customer while open, the proposal, accept, pay or run
// away at the end, children and the teacher by day, the lone watcher's anger, late presses.
#include <algorithm>

#include "set_fixture.h"

namespace nk::test {
namespace {

using ComputerSetStatesTest = SetTest;

int CountOf(World& w, bool guru) {
  return guru ? static_cast<int>(w.FindObjectsOfType<GuruNPCScript>(true).size())
              : static_cast<int>(w.FindObjectsOfType<BocahNPCScript>(true).size());
}

// A free set counts down only while the café is open, then calls a customer to its seat.
TEST_F(ComputerSetStatesTest, AFreeSetCallsACustomerOnlyWhileOpen) {
  gm->SetIsWarnetOpen(false);
  SetParts s = BuildSet({0, 0, 0});
  EXPECT_LE(s.set->callCustomerDur, gm->UnusedPC_CallCustomerMaxRandDur);
  Seconds(5);
  EXPECT_EQ(s.set->State(), PCState::Standby);
  EXPECT_FLOAT_EQ(s.set->timer, 0) << "the countdown stands still while closed";
  gm->SetIsWarnetOpen(true);
  CustomerNPCScript* c = CallCustomer(s.set);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->target.Get(), s.set->npcSittingPos.Get());
  EXPECT_EQ(c->pc.Get(), s.set);
}

// The seated customer's package is proposed on the set's entry with the set's bonus, by day
// and at night, and the set waits with the waiting wallpaper.
TEST_F(ComputerSetStatesTest, TheProposalShowsHoursAndThePriceByTheRule) {
  struct Case {
    bool night;
    bool sultan;
    const char* price;
  } cases[] = {{false, false, "Lp1.600"}, {true, false, "Lp1.760"}, {false, true, "Lp3.200"}};
  SetParts s = BuildSet({0, 0, 0}, 2);  // six parts of bonus 2
  for (const Case& c : cases) {
    clock->SetIsNight(c.night);
    CustomerNPCScript* customer = CallCustomer(s.set);
    ASSERT_TRUE(customer);
    customer->isSultan = c.sultan;
    s.set->CallBilling(90);
    EXPECT_EQ(s.set->State(), PCState::WaitBilling);
    EXPECT_FLOAT_EQ(s.set->totalBonus, 12);
    BillingEntry* e = Entry(0);
    EXPECT_EQ(e->ProposalText->stringText, (std::vector<std::string>{"1.5 hours", "Paket 1.5 jam"}));
    EXPECT_EQ(e->PriceText->text, c.price) << "night " << c.night << " sultan " << c.sultan;
    EXPECT_TRUE(e->BillingOptionsParent->activeSelf());
    EXPECT_FALSE(e->BillingKosongParent->activeSelf());
    EXPECT_EQ(Shown(s.monitor), textures[1]);
    s.set->RejectBilling();
    EXPECT_EQ(customer->state, CustomerState::Exit);
    EXPECT_EQ(s.set->State(), PCState::Standby);
    EXPECT_FLOAT_EQ(s.set->totalBonus, 0);
    EXPECT_TRUE(e->BillingKosongParent->activeSelf());
  }
}

// Accepted, the billing runs down; it ends exactly when the timer reaches the package's length,
// the customer pays and the set is free again.
TEST_F(ComputerSetStatesTest, AnAcceptedBillingEndsExactlyOnTimeAndIsPaid) {
  gm->_billings.push_back(Billing{0.5f, 0, 100});
  SetParts s = BuildSet({0, 0, 0});
  CustomerNPCScript* c = Seat(s.set, 0.5f);
  ASSERT_TRUE(c);
  Draws().InjectInts({99, 50});  // no children; then the run-away draw: stays and pays
  Entry(0)->Accept->onClick.Invoke();
  ASSERT_EQ(s.set->State(), PCState::InUse);
  EXPECT_EQ(Entry(0)->BillingHolderStatus->sprite, "red");
  EXPECT_TRUE(Entry(0)->BillingTimerParent->activeSelf());
  Texture* playing = Shown(s.monitor);
  EXPECT_TRUE(playing == textures[2] || playing == textures[3]);
  float money = gm->Money();
  world->RunFrames(1, 0.25f);
  EXPECT_EQ(s.set->State(), PCState::InUse);
  world->RunFrames(1, 0.25f);
  EXPECT_EQ(s.set->State(), PCState::Standby) << "timer == billingDuration ends the billing";
  EXPECT_FLOAT_EQ(gm->Money(), money + 100);
  EXPECT_EQ(c->state, CustomerState::Exit);
  EXPECT_FALSE(s.set->customer);
  EXPECT_EQ(Entry(0)->BillingHolderStatus->sprite, "green");
  EXPECT_EQ(Shown(s.monitor), textures[0]);
}

// At the end of a billing an ordinary customer runs away when its chance (25) beats a draw from
// 1 to 99, so on 24 of the 99 draws; a rich customer never runs and draws nothing.
TEST_F(ComputerSetStatesTest, RunningAwayAtTheEndFollowsTheOdds) {
  struct Case {
    int draw;
    bool sultan;
    bool runs;
  } cases[] = {{1, false, true}, {24, false, true}, {25, false, false}, {99, false, false}, {1, true, false}};
  SetParts s = BuildSet({0, 0, 0});
  for (const Case& c : cases) {
    CustomerNPCScript* customer = Seat(s.set);
    ASSERT_TRUE(customer);
    customer->isSultan = c.sultan;
    Draws().InjectInts({99});
    s.set->AcceptBilling();
    Draws().InjectInts({c.draw, 77});
    float money = gm->Money();
    s.set->timer = s.set->billingDuration;
    Frames(1);
    EXPECT_EQ(s.set->State(), PCState::Standby);
    EXPECT_EQ(customer->state, CustomerState::Exit);
    if (c.runs) {
      EXPECT_FLOAT_EQ(gm->Money(), money) << "draw " << c.draw;
      EXPECT_TRUE(customer->gameObject()->CompareTag("CustomerKabur"));
      EXPECT_FLOAT_EQ(customer->billingDur, 60);
      EXPECT_TRUE(customer->CanBePunchedToPay());
    } else {
      EXPECT_GT(gm->Money(), money) << "draw " << c.draw;
    }
    // A rich customer leaves the run-away draw unused.
    EXPECT_EQ(Draws().Range(1, 100), c.sultan ? c.draw : 77);
    Draws().ClearInjected();
  }
}

// By day an accepted billing may bring one watching child or a pair (the second one second
// later), and a schoolboy's teacher; at night nobody comes, whatever the draws.
TEST_F(ComputerSetStatesTest, ChildrenAndTheTeacherComeOnlyByDay) {
  struct Case {
    bool night;
    std::vector<int> draws;  // accept's draw, then the coin or the teacher's draw
    bool schoolboy;
    int children;
    int teachers;
  } cases[] = {
      {false, {35, 0}, false, 1, 0},    // r <= 35: one child, coin on the first place
      {false, {36}, false, 2, 0},       // 35 < r <= 65: a pair
      {false, {65}, false, 2, 0},
      {false, {66}, false, 0, 0},
      {false, {99, 50}, true, 0, 1},   // a teacher when 50 >= the draw
      {false, {99, 51}, true, 0, 0},
      {true, {1, 0}, true, 0, 0},      // at night: no child, no teacher
      {true, {40, 0}, false, 0, 0},
  };
  SetParts s = BuildSet({0, 0, 0});
  for (const Case& c : cases) {
    clock->SetIsNight(c.night);
    CustomerNPCScript* customer = Seat(s.set);
    ASSERT_TRUE(customer);
    customer->isBocahSMP = c.schoolboy;
    int kidsBefore = CountOf(*world, false), teachersBefore = CountOf(*world, true);
    for (int d : c.draws) Draws().InjectInts({d});
    s.set->AcceptBilling();
    Seconds(1.1f);
    EXPECT_EQ(CountOf(*world, false) - kidsBefore, c.children) << "draw " << c.draws[0] << " night " << c.night;
    EXPECT_EQ(CountOf(*world, true) - teachersBefore, c.teachers) << "draw " << c.draws[0] << " night " << c.night;
    if (c.children == 2) {
      EXPECT_EQ(s.set->bocah1->target.Get(), s.set->bocahPos1.Get());
      EXPECT_EQ(s.set->bocah2->target.Get(), s.set->bocahPos2.Get());
    }
    Draws().ClearInjected();
    s.set->UsirCustomerBocah();
    s.set->SetState(PCState::Standby);
  }
}

// The second child of a pair comes only to the billing it was called for.
TEST_F(ComputerSetStatesTest, TheSecondChildSkipsASetFreedMeanwhile) {
  SetParts s = BuildSet({0, 0, 0});
  Seat(s.set);
  Draws().InjectInts({40});
  s.set->AcceptBilling();
  ASSERT_TRUE(s.set->bocah1);
  int kids = CountOf(*world, false);
  gm->SetIsWarnetOpen(false);  // everyone sent away
  Seconds(1.5f);
  EXPECT_EQ(CountOf(*world, false), kids);
  EXPECT_FALSE(s.set->bocah2);
}

// The children's limit: a lone child needs one free place, a pair two.
TEST_F(ComputerSetStatesTest, ChildrenRespectTheSpawnersLimit) {
  SetParts s = BuildSet({0, 0, 0});
  spawner->currBocahSDSpawned = spawner->bocahSDMaxSpawnLimit - 1;
  Seat(s.set);
  Draws().InjectInts({40});  // a pair would need two places
  s.set->AcceptBilling();
  Seconds(1.1f);
  EXPECT_FALSE(s.set->bocah1);
  EXPECT_FALSE(s.set->bocah2);
  s.set->UsirCustomerBocah();
  s.set->SetState(PCState::Standby);
  Seat(s.set);
  Draws().InjectInts({10, 1});  // one child fits
  s.set->AcceptBilling();
  EXPECT_TRUE(s.set->bocah1);
  EXPECT_EQ(s.set->bocah1->target.Get(), s.set->bocahPos2.Get()) << "the coin chose the second place";
}

// A lone child watching from the first place angers the customer after 10 s of watching over
// the set's whole life: at a later billing a new lone watcher angers at once.
TEST_F(ComputerSetStatesTest, TheLoneWatchersAngerTimerLastsTheSetsLife) {
  SetParts s = BuildSet({0, 0, 0});
  gm->_billings.push_back(Billing{600, 0, 100});
  CustomerNPCScript* first = Playing(s.set, 600);
  s.set->bocah1 = Child(s.set, s.set->bocahPos1.Get(), CustomerState::WalkToPC);
  Seconds(3);
  EXPECT_FLOAT_EQ(s.set->timerMarahDitonton, 0) << "only a child at its place watches";
  s.set->bocah1->state = CustomerState::OnPC;
  Seconds(9.8f);
  EXPECT_FALSE(first->isAngry);
  Seconds(0.3f);
  EXPECT_TRUE(first->isAngry);

  s.set->UsirCustomerBocah();
  s.set->SetState(PCState::Standby);
  CustomerNPCScript* second = Playing(s.set, 600);
  EXPECT_FALSE(second->isAngry);
  s.set->bocah1 = Child(s.set, s.set->bocahPos1.Get());
  Frames(1);
  EXPECT_TRUE(second->isAngry);

  // A punched watcher is forgotten and its customer calmed while the internet works.
  s.set->RemoveBocahDitonjok(s.set->bocah1.Get());
  EXPECT_FALSE(s.set->bocah1);
  EXPECT_FALSE(second->isAngry);
}

// Reject and Accept act only on a waiting proposal: a late press changes nothing.
TEST_F(ComputerSetStatesTest, LatePressesAreIgnored) {
  SetParts s = BuildSet({0, 0, 0});
  s.set->AcceptBilling();
  EXPECT_EQ(s.set->State(), PCState::Standby);
  CustomerNPCScript* c = Playing(s.set);
  s.set->RejectBilling();
  EXPECT_EQ(s.set->State(), PCState::InUse);
  EXPECT_EQ(c->state, CustomerState::OnPC);
  s.set->AcceptBilling();
  EXPECT_EQ(s.set->State(), PCState::InUse);
}

// The teacher's catch: the schoolboy still at his set runs off and frees it; one who already
// left is not the set's, and the set only sends its children away.
TEST_F(ComputerSetStatesTest, TheTeacherFreesTheSetOfTheSchoolboyHeCatches) {
  SetParts s = BuildSet({0, 0, 0});
  CustomerNPCScript* boy = Playing(s.set);
  BocahNPCScript* kid = Child(s.set, s.set->bocahPos1.Get());
  s.set->bocah1 = kid;
  EXPECT_FALSE(s.set->BocahSMPKabur(s.chair));
  EXPECT_EQ(kid->state, CustomerState::Exit);
  EXPECT_EQ(s.set->State(), PCState::InUse);
  EXPECT_TRUE(s.set->BocahSMPKabur(boy->gameObject()));
  EXPECT_EQ(s.set->State(), PCState::Standby);
  EXPECT_EQ(boy->state, CustomerState::Exit);
  EXPECT_FALSE(boy->CanBePunchedToPay()) << "a fetched schoolboy never pays";
  EXPECT_FALSE(s.set->BocahSMPKabur(boy->gameObject())) << "already gone from the set";
}

// A customer that vanishes before it has proposed does not hold the set; nor does a set that
// found nobody to call.
TEST_F(ComputerSetStatesTest, NobodyHoldsASetForever) {
  SetParts s = BuildSet({0, 0, 0});
  CustomerNPCScript* c = CallCustomer(s.set);
  Destroy(c->gameObject());
  Frames(2);
  EXPECT_EQ(s.set->State(), PCState::Standby);

  spawner->customerTemplate.clear();
  Seconds(5);
  EXPECT_NE(s.set->State(), PCState::Reserved);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no customer came"), 1) << "said once, not every countdown";
}

// A proposal from someone the set is not waiting for is refused.
TEST_F(ComputerSetStatesTest, AProposalOutsideReservedIsRefused) {
  SetParts s = BuildSet({0, 0, 0});
  s.set->CallBilling(60);
  EXPECT_EQ(s.set->State(), PCState::Standby);
  EXPECT_EQ(log.Count(LogLevel::Warning, "a billing was proposed"), 1);
}

// A monitor shows one of its allowed wallpapers and changes among them on its own; a single
// wallpaper stays.
TEST_F(ComputerSetStatesTest, MonitorsChangeWallpaperAmongTheAllowedOnes) {
  GameObject* m = Monitor({5, 0, 5});
  auto* screen = m->GetComponent<MonitorScreenScript>();
  screen->SetScreen({textures[0]});
  Seconds(12);
  EXPECT_EQ(screen->CurrentWallpaper(), textures[0]);
  Random::Stream("screens").InjectInts({0, 1});
  screen->SetScreen({textures[2], textures[3]});
  EXPECT_EQ(screen->CurrentWallpaper(), textures[2]);
  Seconds(4.9f);
  EXPECT_EQ(screen->CurrentWallpaper(), textures[2]);
  Seconds(0.2f);
  EXPECT_EQ(screen->CurrentWallpaper(), textures[3]);
  // Only the screen slot is overridden.
  MaterialPropertyBlock frame;
  m->GetComponent<MeshRenderer>()->GetPropertyBlock(frame, 0);
  EXPECT_TRUE(frame.isEmpty());
}

}  // namespace
}  // namespace nk::test
