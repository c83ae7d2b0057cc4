// Gathering parts into a PC on real physics: registration, the checklist and number, the bonus
// rule, one set per part, renumbering when a PC falls apart, the table and the first chair.
#include "set_fixture.h"

namespace nk::test {
namespace {

using ComputerSetPartsTest = SetTest;

bool RowShows(Image* row, int child) { return row->transform()->GetChild(child)->gameObject()->activeSelf(); }

// Six parts at a table make PC 1: listed by the hub, an entry in the billing list, the
// checklist hidden and the number shown, standing by with the monitor off.
TEST_F(ComputerSetPartsTest, SixPartsRegisterPCOne) {
  SetParts s = Table({0, 0, 0});
  Frames(2);
  EXPECT_EQ(s.set->State(), PCState::NotReady);
  EXPECT_TRUE(s.set->canvas->activeSelf());
  EXPECT_TRUE(RowShows(s.set->chairImg.Get(), 0));
  s.chair = Chair({0, 0, -0.6f});
  Frames(5);
  EXPECT_FALSE(RowShows(s.set->chairImg.Get(), 0)) << "the chair's row is ticked";
  EXPECT_TRUE(RowShows(s.set->chairImg.Get(), 1));
  EXPECT_FALSE(s.set->IsMade);

  s = BuildSet({4, 0, 0});
  ASSERT_EQ(gm->computers.size(), 1u);
  EXPECT_EQ(gm->computers[0].Get(), s.set);
  EXPECT_EQ(s.set->PCNumber(), 1);
  EXPECT_EQ(s.set->State(), PCState::Standby);
  EXPECT_FALSE(s.set->canvas->activeSelf());
  EXPECT_TRUE(s.set->tableNumCanvas[0]->activeSelf());
  EXPECT_EQ(s.set->tableNumText[0]->text, "1");
  ASSERT_EQ(billing->Count(), 1);
  EXPECT_EQ(Entry(0)->PCNumberText->text, "PC #1");
  EXPECT_EQ(Shown(s.monitor), textures[0]) << "a free PC's screen is off";
  for (GameObject* part : {s.chair, s.monitor, s.keyboard, s.tower, s.mouse})
    EXPECT_TRUE(part->GetComponent<PickablesScript>()->IsPartOfSet()) << part->name();
  EXPECT_TRUE(s.set->npcSittingPos);
  EXPECT_EQ(s.set->bocahPos2->name(), "BocahPos2");

  // A second keyboard changes nothing: no second registration, the state kept.
  ASSERT_TRUE(CallCustomer(s.set));
  GameObject* extra = Pickable("Keyboard2", "Keyboard", {4, 0.76f, -0.05f}, {0.3f, 0.03f, 0.1f}, 9);
  Frames(10);
  EXPECT_EQ(s.set->keyboard.size(), 2u);
  EXPECT_EQ(gm->computers.size(), 1u);
  EXPECT_EQ(billing->Count(), 1);
  EXPECT_EQ(s.set->State(), PCState::Reserved);
  EXPECT_TRUE(extra->GetComponent<PickablesScript>()->IsPartOfSet());
}

// Only the best part of each kind counts, and at most the three best monitors.
TEST_F(ComputerSetPartsTest, BonusSumsTheBestOfEachKindAndThreeMonitors) {
  struct Case {
    std::vector<float> monitors, chairs;
    float expectMonitor, expectChair;
  } cases[] = {
      {{5, 4, 3, 2, 1}, {2, 7}, 12, 7},
      {{5, 4, 3}, {7}, 12, 7},
      {{1, 2, 3, 4}, {3, 3}, 9, 3},
      {{2}, {0}, 2, 0},
  };
  SetParts s = Table({0, 0, 0}, 4);
  for (const Case& c : cases) {
    s.set->chair.clear();
    s.set->monitor.clear();
    for (float b : c.monitors) s.set->monitor.push_back(Pickable("M", "Monitor", {20, 0, 20}, {0.1f, 0.1f, 0.1f}, b)->transform());
    for (float b : c.chairs) s.set->chair.push_back(Pickable("C", "Chair", {20, 0, 20}, {0.1f, 0.1f, 0.1f}, b)->transform());
    s.set->keyboard = {Pickable("K", "Keyboard", {20, 0, 20}, {0.1f, 0.1f, 0.1f}, 1)->transform()};
    s.set->tower = {Pickable("T", "Tower", {20, 0, 20}, {0.1f, 0.1f, 0.1f}, 2)->transform(),
                    Pickable("T", "Tower", {20, 0, 20}, {0.1f, 0.1f, 0.1f}, 6)->transform()};
    s.set->mouse = {Pickable("Mo", "Mouse", {20, 0, 20}, {0.1f, 0.1f, 0.1f}, 0.5f)->transform()};
    s.set->HitungBonus();
    EXPECT_FLOAT_EQ(s.set->bonusMonitor, c.expectMonitor) << c.monitors.size() << " monitors";
    EXPECT_FLOAT_EQ(s.set->bonusKursi, c.expectChair);
    EXPECT_FLOAT_EQ(s.set->bonusMeja, 4);
    EXPECT_FLOAT_EQ(s.set->bonusTower, 6);
    EXPECT_FLOAT_EQ(s.set->totalBonus, 4 + c.expectChair + c.expectMonitor + 6 + 1 + 0.5f);
    s.set->ResetBonus();
    EXPECT_FLOAT_EQ(s.set->totalBonus, 0);
  }
}

// A monitor standing where two sets' volumes overlap belongs to the first that claims it; the
// other never takes it, and it comes free only when it leaves its own set.
TEST_F(ComputerSetPartsTest, APartTouchingTwoVolumesBelongsToOneSet) {
  SetParts a = Table({0, 0, 0});
  SetParts b = Table({1.25f, 0, 0});
  Frames(2);
  GameObject* shared = Monitor({0.62f, 0.76f, -0.9f});  // over both volumes, in front of both tables
  Frames(10);
  int claims = static_cast<int>(a.set->monitor.size() + b.set->monitor.size());
  EXPECT_EQ(claims, 1);
  EXPECT_TRUE(shared->GetComponent<PickablesScript>()->IsPartOfSet());
}

// Taking the monitor from the second of three PCs in use sends its people away without pay,
// hides its number, removes its billing entry and renumbers the third PC, whose entry's
// buttons still act on it.
TEST_F(ComputerSetPartsTest, APCThatFallsApartIsRemovedAndTheOthersRenumbered) {
  SetParts p1 = BuildSet({-3, 0, 0});
  SetParts p2 = BuildSet({0, 0, 0});
  SetParts p3 = BuildSet({3, 0, 0});
  ASSERT_EQ(gm->computers.size(), 3u);
  CustomerNPCScript* customer = Playing(p2.set);
  ASSERT_TRUE(customer);
  BocahNPCScript* kid = Child(p2.set, p2.set->bocahPos1.Get());
  p2.set->bocah1 = kid;
  float money = gm->Money();

  p2.monitor->transform()->SetPosition({0, 0.2f, 3});  // carried off
  Frames(3);
  EXPECT_EQ(p2.set->State(), PCState::NotReady);
  EXPECT_FALSE(p2.set->IsMade);
  EXPECT_EQ(customer->state, CustomerState::Exit);
  EXPECT_EQ(kid->state, CustomerState::Exit);
  EXPECT_FALSE(p2.set->customer);
  EXPECT_FLOAT_EQ(gm->Money(), money);
  EXPECT_FALSE(p2.set->tableNumCanvas[0]->activeSelf());
  EXPECT_TRUE(p2.set->canvas->activeSelf());
  EXPECT_FALSE(p2.monitor->GetComponent<PickablesScript>()->IsPartOfSet());
  ASSERT_EQ(gm->computers.size(), 2u);
  ASSERT_EQ(billing->Count(), 2);
  EXPECT_EQ(p3.set->PCNumber(), 2);
  EXPECT_EQ(p3.set->tableNumText[0]->text, "2");
  EXPECT_EQ(Entry(1)->PCNumberText->text, "PC #2");
  EXPECT_EQ(p1.set->tableNumText[0]->text, "1");

  Seat(p3.set);
  Entry(1)->Accept->onClick.Invoke();
  EXPECT_EQ(p3.set->State(), PCState::InUse);
  EXPECT_EQ(p1.set->State(), PCState::Standby) << "the first PC's entry was not the one pressed";
}

// Picking the table up lets every part go and unregisters the PC; the parts around it are
// gathered again when its set comes back.
TEST_F(ComputerSetPartsTest, PickingTheTableUpReleasesEveryPart) {
  SetParts s = BuildSet({0, 0, 0});
  s.set->TablePickedUp();
  EXPECT_FALSE(s.set->IsMade);
  EXPECT_TRUE(gm->computers.empty());
  EXPECT_EQ(billing->Count(), 0);
  for (GameObject* part : {s.chair, s.monitor, s.keyboard, s.tower, s.mouse})
    EXPECT_FALSE(part->GetComponent<PickablesScript>()->IsPartOfSet()) << part->name();
  EXPECT_FALSE(s.set->firstChairRB);
  s.set->gameObject()->SetActive(false);
  Frames(2);
  s.set->gameObject()->SetActive(true);
  Frames(3);
  EXPECT_TRUE(s.set->IsMade);
  EXPECT_EQ(gm->computers.size(), 1u);
}

// A chair knocked away while its customer waits frees the set without pay; a chair that tips
// over and comes to rest is dropped from the set.
TEST_F(ComputerSetPartsTest, AKickedChairFreesTheSetAndATippedOneLeavesIt) {
  SetParts s = BuildSet({0, 0, 0});
  CustomerNPCScript* customer = Seat(s.set);
  ASSERT_EQ(s.set->State(), PCState::WaitBilling);
  s.chair->GetComponent<Rigidbody>()->AddForce({0, 0, -6}, ForceMode::VelocityChange);
  Frames(4);
  EXPECT_EQ(s.set->State(), PCState::Standby);
  EXPECT_EQ(customer->state, CustomerState::Exit);
  EXPECT_FALSE(s.set->customer);

  // Lay the chair on its back inside the volume: the set takes it again, then drops it once it
  // has come to rest.
  Frames(120);
  s.chair->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  s.chair->transform()->SetPositionAndRotation({0, 0.3f, -0.75f}, math::Euler(-90, 0, 0));
  ASSERT_TRUE(world->RunUntil(120, [&] { return s.set->IsMade; }));
  EXPECT_TRUE(world->RunUntil(900, [&] { return !s.set->IsMade; }));
  EXPECT_TRUE(s.set->chair.empty());
  EXPECT_EQ(s.set->State(), PCState::NotReady);
  EXPECT_FALSE(s.chair->GetComponent<PickablesScript>()->IsPartOfSet());
}

// A part destroyed while it belongs to a set (recycled, say) leaves the set like one carried off.
TEST_F(ComputerSetPartsTest, ADestroyedPartLeavesItsSet) {
  SetParts s = BuildSet({0, 0, 0});
  Destroy(s.mouse);
  Frames(3);
  EXPECT_TRUE(s.set->mouse.empty());
  EXPECT_FALSE(s.set->IsMade);
  EXPECT_TRUE(gm->computers.empty());
  EXPECT_EQ(billing->Count(), 0);
}

}  // namespace
}  // namespace nk::test
