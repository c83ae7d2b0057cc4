// The incidents' effects on every set and the people at them: power cuts, internet outages
// and repair, the children's fight and its endings, ghosts, and closing the café.
#include <functional>

#include "set_fixture.h"

namespace nk::test {
namespace {

using IncidentsTest = SetTest;

// A power cut darkens every PC and sends its people away without pay; a set completed during
// the cut starts dark; power back frees them all. An entry whose PC was in use keeps its mark.
TEST_F(IncidentsTest, APowerCutDarkensEveryPCUntilThePowerIsBack) {
  SetParts a = BuildSet({0, 0, 0});
  CustomerNPCScript* c = Playing(a.set);
  float money = gm->Money();
  int cuts = 0;
  gm->OnMatiLampuMati.AddListener([&] { ++cuts; });
  gm->SetIsMatiLampu(true);
  EXPECT_EQ(cuts, 1);
  EXPECT_EQ(a.set->State(), PCState::MatiListrik);
  EXPECT_EQ(c->state, CustomerState::Exit);
  EXPECT_FALSE(a.set->customer);
  EXPECT_EQ(Entry(0)->BillingHolderStatus->sprite, "red");
  EXPECT_TRUE(Entry(0)->BillingTimerParent->activeSelf());
  SetParts b = BuildSet({3, 0, 0});
  EXPECT_EQ(b.set->State(), PCState::MatiListrik) << "completed during the cut";
  Seconds(4);
  EXPECT_EQ(a.set->State(), PCState::MatiListrik);
  EXPECT_EQ(b.set->State(), PCState::MatiListrik);
  gm->SetIsMatiLampu(false);
  EXPECT_EQ(a.set->State(), PCState::Standby);
  EXPECT_EQ(b.set->State(), PCState::Standby);
  EXPECT_EQ(Entry(0)->BillingHolderStatus->sprite, "green");
  EXPECT_FLOAT_EQ(gm->Money(), money);
}

// An outage angers every playing customer and whoever starts playing during it; the repair
// calms a customer unless a lone child still watches from the first place or a child stands
// alone in the second.
TEST_F(IncidentsTest, AnOutageAngersAndTheRepairCalmsByTheChildren) {
  struct Case {
    const char* what;
    bool first, second;
    CustomerState firstState;
    bool staysAngry;
  } cases[] = {
      {"no child", false, false, CustomerState::OnPC, false},
      {"a lone watcher", true, false, CustomerState::OnPC, true},
      {"a lone child still walking in", true, false, CustomerState::WalkToPC, false},
      {"a child alone in the second place", false, true, CustomerState::OnPC, true},
      {"two children", true, true, CustomerState::OnPC, false},
  };
  std::vector<SetParts> sets;
  std::vector<CustomerNPCScript*> customers;
  for (size_t i = 0; i < std::size(cases); ++i) {
    sets.push_back(BuildSet({3.0f * static_cast<float>(i), 0, 0}));
    customers.push_back(Playing(sets.back().set));
    const Case& c = cases[i];
    ComputerSetScript* set = sets.back().set;
    // Children stand still as watchers would; timers for anger and fighting stay below theirs.
    if (c.first) set->bocah1 = Child(set, set->bocahPos1.Get(), c.firstState);
    if (c.second) set->bocah2 = Child(set, set->bocahPos2.Get(), CustomerState::WalkToPC);
  }
  gm->SetIsInternetMati(true);
  for (size_t i = 0; i < customers.size(); ++i) EXPECT_TRUE(customers[i]->isAngry) << cases[i].what;

  SetParts late = BuildSet({-3, 0, 0});
  CustomerNPCScript* lateCustomer = Seat(late.set);
  Draws().InjectInts({99});
  late.set->AcceptBilling();
  EXPECT_TRUE(lateCustomer->isAngry) << "starting during an outage";

  gm->SetIsInternetMati(false);
  for (size_t i = 0; i < customers.size(); ++i) EXPECT_EQ(customers[i]->isAngry, cases[i].staysAngry) << cases[i].what;
  EXPECT_FALSE(lateCustomer->isAngry);
}

// A watcher punched away during an outage does not calm the customer.
TEST_F(IncidentsTest, APunchedWatcherCalmsNobodyDuringAnOutage) {
  SetParts s = BuildSet({0, 0, 0});
  CustomerNPCScript* c = Playing(s.set);
  s.set->bocah1 = Child(s.set, s.set->bocahPos1.Get());
  gm->SetIsInternetMati(true);
  s.set->RemoveBocahDitonjok(s.set->bocah1.Get());
  EXPECT_TRUE(c->isAngry);
}

// Two children watching for a second start a fight that stops the whole café: every customer
// runs off, children at other sets run off, every PC waits. Punching a fighter ends it.
TEST_F(IncidentsTest, AFightStopsTheCafeUntilAFighterIsHit) {
  SetParts a = BuildSet({0, 0, 0});
  SetParts b = BuildSet({3, 0, 0});
  CustomerNPCScript* ca = Playing(a.set);
  CustomerNPCScript* cb = Playing(b.set);
  BocahNPCScript* f1 = Child(a.set, a.set->bocahPos1.Get());
  BocahNPCScript* f2 = Child(a.set, a.set->bocahPos2.Get());
  a.set->bocah1 = f1;
  a.set->bocah2 = f2;
  BocahNPCScript* watcher = Child(b.set, b.set->bocahPos1.Get(), CustomerState::WalkToPC);
  b.set->bocah1 = watcher;
  int starts = 0;
  gm->berantemStartEvent.AddListener([&] { ++starts; });
  Seconds(0.9f);
  EXPECT_FALSE(gm->IsLagiBerantem());
  Seconds(0.2f);
  ASSERT_TRUE(gm->IsLagiBerantem());
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(f1->state, CustomerState::Berantem);
  EXPECT_EQ(f2->state, CustomerState::Berantem);
  EXPECT_EQ(ca->state, CustomerState::Exit);
  EXPECT_EQ(cb->state, CustomerState::Exit);
  EXPECT_FALSE(ca->CanBePunchedToPay());
  EXPECT_EQ(watcher->state, CustomerState::Exit);
  EXPECT_FALSE(b.set->bocah1);
  EXPECT_EQ(a.set->bocah1.Get(), f1) << "the fighters stay at their set";
  EXPECT_EQ(a.set->State(), PCState::Reserved);
  EXPECT_EQ(b.set->State(), PCState::Reserved);
  ASSERT_TRUE(a.set->berantemParticles);
  Vector3 mid = (f1->transform()->position() + f2->transform()->position()) * 0.5f;
  EXPECT_NEAR(glm::distance(a.set->berantemParticles->position(), mid), 0, 1e-4f) << "over the fighters";

  // While it lasts: no second fight, no ghost, no customers, and a new PC starts dark.
  gm->BocahBerantem(b.set);
  EXPECT_EQ(starts, 1);
  gm->AdaHantu();
  EXPECT_EQ(a.set->State(), PCState::Reserved);
  EXPECT_EQ(f1->state, CustomerState::Berantem);
  Seconds(4);
  EXPECT_FALSE(a.set->customer);
  EXPECT_FALSE(b.set->customer);
  SetParts c = BuildSet({6, 0, 0});
  EXPECT_EQ(c.set->State(), PCState::MatiListrik);

  a.set->SelesaiBerantem();  // a fighter was punched
  EXPECT_FALSE(gm->IsLagiBerantem());
  EXPECT_EQ(f1->state, CustomerState::Exit);
  EXPECT_EQ(f2->state, CustomerState::Exit);
  EXPECT_FALSE(a.set->bocah1);
  for (SetParts* s : {&a, &b, &c}) EXPECT_EQ(s->set->State(), PCState::Standby);
  EXPECT_FALSE(a.set->berantemParticles);
}

// Fighters sent away by anything but a punch (the café closing, a power cut, the teacher, the
// chair taken) take their fight with them: the café is never left in a fight nobody can end.
TEST_F(IncidentsTest, AFightEndsWhenItsFightersAreSentAway) {
  struct Case {
    const char* what;
    std::function<void(GameManager*, SetParts&)> act;
    PCState after;
  } cases[] = {
      {"closing", [](GameManager* gm, SetParts&) { gm->SetIsWarnetOpen(false); }, PCState::Standby},
      {"power cut", [](GameManager* gm, SetParts&) { gm->SetIsMatiLampu(true); }, PCState::MatiListrik},
      {"the chair taken away", [](GameManager*, SetParts& s) { s.chair->transform()->SetPosition({0, 0.3f, -4}); },
       PCState::NotReady},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gm->SetIsWarnetOpen(true);
    gm->SetIsMatiLampu(false);
    SetParts s = BuildSet({0, 0, 0});
    Playing(s.set);
    BocahNPCScript* f1 = Child(s.set, s.set->bocahPos1.Get());
    BocahNPCScript* f2 = Child(s.set, s.set->bocahPos2.Get());
    s.set->bocah1 = f1;
    s.set->bocah2 = f2;
    Seconds(1.2f);
    ASSERT_TRUE(gm->IsLagiBerantem());
    c.act(gm, s);
    Frames(3);
    EXPECT_FALSE(gm->IsLagiBerantem());
    EXPECT_NE(f1->state, CustomerState::Berantem);
    EXPECT_NE(f2->state, CustomerState::Berantem);
    EXPECT_EQ(s.set->State(), c.after);
    Destroy(s.table);
    for (GameObject* part : {s.chair, s.monitor, s.keyboard, s.tower, s.mouse}) Destroy(part);
    Frames(2);
    EXPECT_TRUE(gm->computers.empty());
  }
}

// A ghost empties every set: customers and children run off unpaid and every PC stands by.
TEST_F(IncidentsTest, AGhostSendsEveryoneRunning) {
  gm->AdaHantu();  // no PC: nothing happens
  SetParts a = BuildSet({0, 0, 0});
  SetParts b = BuildSet({3, 0, 0});
  CustomerNPCScript* ca = Playing(a.set);
  CustomerNPCScript* cb = Seat(b.set);
  BocahNPCScript* kid = Child(a.set, a.set->bocahPos1.Get());
  a.set->bocah1 = kid;
  float money = gm->Money();
  gm->AdaHantu();
  EXPECT_EQ(ca->state, CustomerState::Exit);
  EXPECT_EQ(cb->state, CustomerState::Exit);
  EXPECT_EQ(kid->state, CustomerState::Exit);
  EXPECT_FALSE(a.set->bocah1);
  EXPECT_EQ(a.set->State(), PCState::Standby);
  EXPECT_EQ(b.set->State(), PCState::Standby);
  EXPECT_FLOAT_EQ(gm->Money(), money);
}

// Closing sends every customer and child away at once and restarts every countdown from 0,
// which waits until the café opens again.
TEST_F(IncidentsTest, ClosingSendsEveryoneAwayAndHoldsTheCountdown) {
  SetParts a = BuildSet({0, 0, 0});
  SetParts b = BuildSet({3, 0, 0});
  CustomerNPCScript* ca = Playing(a.set);
  CustomerNPCScript* cb = Seat(b.set);
  a.set->bocah1 = Child(a.set, a.set->bocahPos1.Get());
  BocahNPCScript* kid = a.set->bocah1.Get();
  Seconds(2);
  gm->SetIsWarnetOpen(false);
  for (SetParts* s : {&a, &b}) {
    EXPECT_EQ(s->set->State(), PCState::Standby);
    EXPECT_FLOAT_EQ(s->set->timer, 0);
    EXPECT_FALSE(s->set->customer);
  }
  EXPECT_EQ(ca->state, CustomerState::Exit);
  EXPECT_EQ(cb->state, CustomerState::Exit);
  EXPECT_EQ(kid->state, CustomerState::Exit);
  Seconds(5);
  EXPECT_FLOAT_EQ(a.set->timer, 0);
  EXPECT_EQ(a.set->State(), PCState::Standby);
}

// The bomber roll asks the spawner; without a bomber template nobody is sent.
TEST_F(IncidentsTest, TheBomberRollAsksTheSpawner) {
  BuildSet({0, 0, 0});
  gm->bomberSpawnDurSec = 1;
  Random::Stream("incidents").InjectInts({1});
  Seconds(1.1f);
  EXPECT_EQ(log.Count(LogLevel::Info, "no bomber template"), 1);
  EXPECT_LT(gm->timerBomber, 1) << "the timer started again";
}

}  // namespace
}  // namespace nk::test
