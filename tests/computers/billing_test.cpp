// The billing list's entries: what each PC state shows, the remaining time and the package's
// hours as text, and entries made and removed with their sets.
#include "set_fixture.h"

namespace nk::test {
namespace {

using BillingTest = SetTest;

// Standby is green and free, a proposal shows the options, in use is red with the time; a
// power cut and a reservation change nothing on the entry.
TEST_F(BillingTest, EachStateShowsItsGroups) {
  BuildSet({0, 0, 0});
  BillingEntry* e = Entry(0);
  struct Case {
    PCState state;
    const char* mark;
    bool kosong, options, timer;
  } cases[] = {
      {PCState::WaitBilling, "green", false, true, false},
      {PCState::InUse, "red", false, false, true},
      {PCState::MatiListrik, "red", false, false, true},
      {PCState::Reserved, "red", false, false, true},
      {PCState::Standby, "green", true, false, false},
      {PCState::Reserved, "green", true, false, false},
  };
  for (const Case& c : cases) {
    e->SetBillingState(c.state);
    SCOPED_TRACE(*EnumInfoOf<PCState>().NameOf(static_cast<int>(c.state)));
    EXPECT_EQ(e->BillingHolderStatus->sprite, c.mark);
    EXPECT_EQ(e->BillingKosongParent->activeSelf(), c.kosong);
    EXPECT_EQ(e->BillingOptionsParent->activeSelf(), c.options);
    EXPECT_EQ(e->BillingTimerParent->activeSelf(), c.timer);
  }
}

TEST_F(BillingTest, RemainingTimeAndHoursAsText) {
  struct Case {
    float seconds;
    const char* text;
  } times[] = {{75.4f, "01:15"}, {60, "01:00"}, {59.99f, "00:59"}, {0, "00:00"}, {-0.01f, "00:00"}, {3725, "02:05"}};
  for (const auto& c : times) EXPECT_EQ(BillingEntry::FormatRemaining(c.seconds), c.text) << c.seconds;
  EXPECT_EQ(BillingEntry::FormatHours(1.5f), "1.5");
  EXPECT_EQ(BillingEntry::FormatHours(2), "2");
  EXPECT_EQ(BillingEntry::FormatHours(0.25f), "0.25");

  SetParts s = BuildSet({0, 0, 0});
  Playing(s.set, 120);
  Seconds(44.6f);
  Frames(1);
  EXPECT_EQ(Entry(0)->DurationText->text, "01:15");
  EXPECT_NEAR(Entry(0)->BillingFill->value(), 75.4f / 120, 0.01f);
}

// Entries follow the sets: the second of three removed, the third becomes PC #2 and its buttons
// still act on the third set; an entry of a set that is gone is removed with it.
TEST_F(BillingTest, EntriesFollowTheirSets) {
  SetParts a = BuildSet({-3, 0, 0});
  SetParts b = BuildSet({0, 0, 0});
  SetParts c = BuildSet({3, 0, 0});
  ASSERT_EQ(billing->Count(), 3);
  BillingEntry* third = Entry(2);
  b.set->TablePickedUp();
  Frames(1);
  ASSERT_EQ(billing->Count(), 2);
  EXPECT_EQ(Entry(1), third);
  EXPECT_EQ(third->PCNumberText->text, "PC #2");
  Seat(c.set);
  Seat(a.set);
  third->Reject->onClick.Invoke();
  EXPECT_EQ(c.set->State(), PCState::Standby);
  EXPECT_EQ(a.set->State(), PCState::WaitBilling);
  Entry(0)->Accept->onClick.Invoke();
  EXPECT_EQ(a.set->State(), PCState::InUse);
  // Only the set's own accept and reject exist; the entry has none that could do nothing.
  for (const char* method : {"AcceptBilling", "RejectBilling"}) {
    EXPECT_EQ(TypeInfoOf(third)->FindMethod(method), nullptr) << method;
    EXPECT_NE(TypeInfoOf(c.set)->FindMethod(method), nullptr) << method;
  }

  Destroy(a.table);
  Frames(1);
  EXPECT_EQ(billing->Count(), 1);
  EXPECT_EQ(gm->computers.size(), 1u);
  EXPECT_EQ(Entry(0)->PCNumberText->text, "PC #1");
  EXPECT_EQ(c.set->tableNumText[0]->text, "1");
}

}  // namespace
}  // namespace nk::test
