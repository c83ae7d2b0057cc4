// The billing row says why a customer pays less: while the customer at the PC is angry, its row
// notes by how much, in the player's language, and the note goes when the customer calms down
// or the billing ends.
#include "set_fixture.h"

namespace nk::test {
namespace {

using BillingNoteTest = SetTest;

TEST_F(BillingNoteTest, AnAngryCustomersRowSaysItPaysLess) {
  SetParts s = BuildSet({0, 0, 0});
  CustomerNPCScript* c = Playing(s.set, 60);
  LanguageText* note = Entry(0)->AngryText.Get();
  ASSERT_NE(note, nullptr);
  Frames(2);
  EXPECT_FALSE(note->gameObject()->activeSelf()) << "a calm customer pays in full";

  struct Case {
    Language lang;
    const char* text;
  } cases[] = {{Language::English, "Angry: pays 25% less"}, {Language::Indonesia, "Marah: bayar 25% kurang"}};
  for (const Case& l : cases) {
    SaveLoadDataManager::Instance()->SetLanguage(l.lang, false);
    c->SetAngry(true);
    Frames(2);
    EXPECT_TRUE(note->gameObject()->activeInHierarchy());
    EXPECT_EQ(note->text, l.text);
    c->SetAngry(false);
    Frames(2);
    EXPECT_FALSE(note->gameObject()->activeSelf()) << "calmed down";
  }

  // What it says is what happens: with the hub's reduction at 40 % the note says 60 % less,
  // and the customer pays 40 % of the price.
  gm->angryCustomerPayReductionPercent = 40;
  c->SetAngry(true);
  Frames(2);
  EXPECT_EQ(note->text, "Marah: bayar 60% kurang");
  float price = gm->GetInitialBillingPrice(60, s.set->totalBonus, false);
  float money = gm->Money();
  Draws().InjectInts({99});  // it does not run off
  Seconds(61);
  EXPECT_FLOAT_EQ(gm->Money() - money, price * 0.4f);
  EXPECT_FALSE(Entry(0)->BillingTimerParent->activeSelf()) << "the row is free again, note and all";
}

}  // namespace
}  // namespace nk::test
