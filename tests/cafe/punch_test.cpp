// The player's punch in the shipped café, thrown as a player throws it: walk up through the
// controller, aim, press Punch, and the hands' animation lands the blow. A fighting child runs
// off and the fight is over; a watching child is sent off the same way with or without the
// one-punch skill; a customer running off unpaid pays when caught and punched, and not when he
// reaches the street.
#include <string>

#include "cafe_fixture.h"
#include "platform/audio/audio_system.h"
#include "platform/character/first_person_controller.h"
#include "platform/input/input_system.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "player/player_script.h"
#include "quests/quest_data_ops.h"
#include "quests/quest_manager.h"
#include "shop/shop_instance.h"
#include "shop/shop_item_unlockable.h"

namespace nk::test {
namespace {

// How the Punch action is pressed: the mouse button of the desktop bindings, or the on-screen
// button of a touch device.
enum class PunchBy { Mouse, Touch };

class PunchTest : public CafeTest {
 protected:
  void SetUp() override {
    CafeTest::SetUp();
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    quests = QuestManager::Instance();
    ASSERT_NE(quests, nullptr);
  }

  InputSystem& In() { return world->Service<InputSystem>(); }
  // One punch: the Punch action pressed once, the aim kept on `target` through the swing until
  // the hands are ready for the next. False if the swing never finished.
  bool PunchAt(GameObject* target, PunchBy by) {
    Ref<GameObject> t(target);
    AimAt(CentreOf(target));
    if (by == PunchBy::Mouse) In().InjectKeyTap(Key::MouseLeft);
    else In().touch().Tap("Punch");
    bool started = world->RunUntil(10, [&] {
      if (t) AimAt(CentreOf(t.Get()));
      return !player->readyToHit;
    });
    if (!started) return false;
    return world->RunUntil(120, [&] {
      if (t) AimAt(CentreOf(t.Get()));
      return player->readyToHit;
    });
  }
  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  int Emak1() const {
    auto q = quests->GetQuestData(QuestManager::QUEST_EMAK_1_ID);
    return q ? q->CurrentProgress : -2;
  }
  void BuyOnePunch() {
    ShopInstance* shop = ShopInstance::Instance();
    ASSERT_NE(shop, nullptr);
    for (size_t i = 0; i < shop->ShopItemUnlockables.size(); ++i)
      if (shop->ShopItemUnlockables[i]->ItemID() == "special2") {
        gm->SetMoney(gm->Money() + shop->ShopItemUnlockables[i]->Price());
        ASSERT_TRUE(shop->PurchaseSpecialItem(static_cast<int>(i)));
      }
    ASSERT_TRUE(gm->IsOnePunch);
  }

  QuestManager* quests = nullptr;
};

// A pair of children called to a playing customer fight and stop the café; the player walks up
// and punches one. Both run off to the street, every PC is free and the next customer comes.
// Only the first blow on each child counts for the mother's quest.
TEST_F(PunchTest, APunchedFighterEndsTheFightAndTheCafeCarriesOn) {
  quests->StartQuest(std::string(QuestManager::QUEST_EMAK_1_ID));
  ASSERT_EQ(Emak1(), 0);
  Pc pc = BuildPc({0, 0, 5});
  CustomerNPCScript* customer = Seated(pc.set);
  ASSERT_NE(customer, nullptr);
  Ref<GameObject> walker = customer->gameObject();
  pc.set->billingDuration = 600;  // long enough for the children to come and fight
  SetDraws().InjectInts({40});    // a pair of children
  pc.set->AcceptBilling();
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return gm->IsLagiBerantem(); })) << "the children never fought";
  Ref<BocahNPCScript> f1 = pc.set->bocah1, f2 = pc.set->bocah2;
  ASSERT_TRUE(f1 && f2);
  EXPECT_EQ(pc.set->State(), PCState::Reserved);
  float money = gm->Money();

  Ref<GameObject> g1 = f1->gameObject(), g2 = f2->gameObject();

  // Up to the first fighter from the door's side, and one blow.
  Vector3 at = f1->transform()->position();
  ASSERT_TRUE(WalkTowards([&] { return at + Vector3{0, 0, -1.1f}; }, 0.15f, 20));
  Frames(3);
  world->Service<AudioSystem>().ClearLog();
  ASSERT_TRUE(PunchAt(g1.Get(), PunchBy::Mouse));
  EXPECT_EQ(Plays("punchHit"), 1);
  EXPECT_TRUE(f1->udhDipukul);
  EXPECT_FALSE(gm->IsLagiBerantem());
  EXPECT_EQ(f1->state, CustomerState::Exit);
  EXPECT_EQ(f2->state, CustomerState::Exit) << "the other fighter runs too";
  EXPECT_FLOAT_EQ(f2->nmAgent->speed, f2->kaburMoveSpeed);
  EXPECT_FALSE(pc.set->bocah1 || pc.set->bocah2);
  EXPECT_EQ(pc.set->State(), PCState::Standby);
  EXPECT_EQ(Emak1(), 1);

  // Each runner caught on its way out: the one already hit brings no new progress, the other
  // one's first hit counts.
  struct Chase {
    const char* who;
    Ref<GameObject> kid;
    int progress;
  } chases[] = {{"the same child again", g1, 1}, {"the other fighter", g2, 2}};
  for (const Chase& c : chases) {
    SCOPED_TRACE(c.who);
    ASSERT_TRUE(c.kid) << "it got away";
    ASSERT_TRUE(WalkTowards([&] { return c.kid->transform()->position(); }, 1.2f, 5, true)) << "could not catch it";
    world->Service<AudioSystem>().ClearLog();
    ASSERT_TRUE(PunchAt(c.kid.Get(), PunchBy::Mouse));
    EXPECT_EQ(Plays("punchHit"), 1) << "the blow missed";
    EXPECT_EQ(Emak1(), c.progress);
  }

  EXPECT_TRUE(Gone(g1));
  EXPECT_TRUE(Gone(g2));
  EXPECT_TRUE(Gone(walker));
  EXPECT_EQ(gm->customerSpawner->currBocahSDSpawned, 0);
  EXPECT_FALSE(pc.set->berantemParticles) << "the fight's cloud is gone";
  EXPECT_FLOAT_EQ(gm->Money(), money) << "the customer sent off by the fight did not pay";

  // The café carries on: the next customer sits down and proposes.
  EXPECT_NE(Seated(pc.set), nullptr);
}

// A lone child watching a customer is punched away: the set forgets it and the customer calms
// down and plays on. The one-punch skill changes nothing here: an ordinary blow with its sound
// and effect, and no dramatic flash.
TEST_F(PunchTest, AWatcherPunchedAwayCalmsTheCustomerWithOrWithoutTheOnePunchSkill) {
  quests->StartQuest(std::string(QuestManager::QUEST_EMAK_1_ID));
  Pc pc = BuildPc({0, 0, 5});
  for (bool onePunch : {false, true}) {
    SCOPED_TRACE(onePunch ? "with the one-punch skill" : "without");
    if (onePunch) BuyOnePunch();
    if (HasFatalFailure()) return;
    CustomerNPCScript* customer = Seated(pc.set);
    ASSERT_NE(customer, nullptr);
    pc.set->billingDuration = 600;
    SetDraws().InjectInts({1, 0});  // one child, at the first place
    pc.set->AcceptBilling();
    Ref<BocahNPCScript> kid = pc.set->bocah1;
    ASSERT_TRUE(kid);
    Ref<GameObject> body = kid->gameObject();
    ASSERT_TRUE(world->RunUntil(30 * 60, [&] { return kid && kid->state == CustomerState::OnPC; }));
    customer->SetAngry(true);  // it has watched long enough
    Vector3 at = kid->transform()->position();
    ASSERT_TRUE(WalkTowards([&] { return at + Vector3{0, 0, -1.1f}; }, 0.15f, 20));
    Frames(3);
    world->Service<AudioSystem>().ClearLog();
    int progress = Emak1();
    player->hitEffectOnePunch->SetActive(false);
    ASSERT_TRUE(PunchAt(body.Get(), PunchBy::Touch));
    EXPECT_EQ(kid->state, CustomerState::Exit);
    EXPECT_EQ(Emak1(), progress + 1);
    EXPECT_FALSE(pc.set->bocah1);
    EXPECT_FALSE(customer->IsAngry());
    EXPECT_EQ(pc.set->State(), PCState::InUse);
    EXPECT_EQ(pc.set->customer.Get(), customer);
    EXPECT_EQ(Plays("punchHit"), 1);
    EXPECT_EQ(Plays("drama"), 0);
    EXPECT_FALSE(player->hitEffectOnePunch->activeSelf());
    EXPECT_TRUE(Gone(body));
    // The visit is ended by hand, for the next case.
    Ref<GameObject> visitor = customer->gameObject();
    pc.set->UsirCustomerBocah();
    pc.set->SetState(PCState::Standby);
    ASSERT_TRUE(Gone(visitor));
    SetDraws().ClearInjected();
  }
}

// A customer who runs off at the end of his billing is chased and punched: he pays once (the
// money, the save file and the reaction over his head), however often he is hit. One who
// reaches the street unpunched never pays.
TEST_F(PunchTest, ARunawayPaysWhenCaughtAndPunchedAndNotWhenHeGetsAway) {
  struct Case {
    const char* what;
    int punches;
    bool angry;  // a child watched him too long: he owes the angry share
  } cases[] = {{"punched twice", 2, false}, {"angry, punched", 1, true}, {"gets away", 0, false}};
  Pc pc = BuildPc({0, 0, 5});
  gm->_billings = {Billing{20, 10, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CustomerNPCScript* customer = Seated(pc.set);
    ASSERT_NE(customer, nullptr);
    customer->isSultan = false;  // a rich customer never runs off
    Ref<GameObject> runner = customer->gameObject();
    // What he owes for the 20 s package of Lp1.000 plus 10 × the first-tier bonus of 2880,
    // and three quarters of that when angry.
    ASSERT_FLOAT_EQ(pc.set->totalBonus, 2880);
    const float price = c.angry ? 22350 : 29800;
    SetDraws().InjectInts({99, 1});  // no children; then the run-away draw
    pc.set->AcceptBilling();
    customer->SetAngry(c.angry);
    // The player waits by the door's side of the PC.
    ASSERT_TRUE(WalkTowards([] { return Vector3{1.5f, 0, 3.5f}; }, 0.15f, 10));
    float money = gm->Money();
    ASSERT_TRUE(world->RunUntil(30 * 60, [&] { return customer->state == CustomerState::Exit; }));
    ASSERT_TRUE(runner->CompareTag("CustomerKabur"));
    EXPECT_FLOAT_EQ(gm->Money(), money) << "running off, he has not paid";

    for (int i = 0; i < c.punches; ++i) {
      ASSERT_TRUE(runner) << "he got away";
      ASSERT_TRUE(WalkTowards([&] { return runner->transform()->position(); }, 1.3f, 8, true)) << "could not catch him";
      world->Service<AudioSystem>().ClearLog();
      ASSERT_TRUE(PunchAt(runner.Get(), i == 0 ? PunchBy::Mouse : PunchBy::Touch));
      EXPECT_EQ(Plays("punchHit"), 1) << "blow " << i + 1 << " missed";
      EXPECT_FLOAT_EQ(gm->Money(), money + price) << "after blow " << i + 1;
    }
    if (c.punches > 0) {
      ASSERT_NO_FATAL_FAILURE(ExpectPaidShownAndSaved(customer, price));
      EXPECT_EQ(customer->state, CustomerState::Exit) << "paid, he still runs for the street";
    }
    EXPECT_TRUE(Gone(runner));
    EXPECT_FLOAT_EQ(gm->Money(), money + (c.punches > 0 ? price : 0));
    SetDraws().ClearInjected();
  }
}

}  // namespace
}  // namespace nk::test
