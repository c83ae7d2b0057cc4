// Each staff chain from the first talk through its real reports and its delivery to the hire;
// the mother at work; hired staff and their paid time across a save and a restart.
#include "staff_fixture.h"

#include "characters/bocah_npc_script.h"
#include "characters/bomber_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/health_controller.h"
#include "core/day_night_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/template_registry.h"
#include "shop/on_trigger_enter_electric_box.h"

namespace nk::test {
namespace {

// Plays the staff chains in a booted world and checks quest records, bubbles and characters after
// each step. A talk takes or hands in a quest, game events or a thrown item raise its progress,
// and the last hand-in hires the character. Each test calls Boot first, because the helpers work
// through the world and manager pointers it fills. SetRecord and FinishChainAtOnce jump over the
// parts of a chain that a test does not look at.
class QuestChainTest : public StaffTest {
 protected:
  GameObject* Delivery(const char* name) {
    // A fatal ASSERT needs a void function, so a missing item is recorded as a failure here and
    // the null still goes back to the caller.
    GameObject* go = world->FindByPath(std::string("Deliveries/") + name);
    EXPECT_NE(go, nullptr) << name;
    return go;
  }
  // Throws the item into the character: dropped onto him at chest height.
  void ThrowAt(GameObject* item, Component* who) {
    Vector3 at = who->transform()->position() + Vector3{0, 1.1f, -0.5f};
    item->transform()->SetPosition(at);
    // The item starts half a unit back on z, so at speed 4 it reaches him in about 0.125 s, some 8
    // frames at 60 a second; the 20 frames leave time for what follows the contact.
    if (auto* body = item->GetComponent<Rigidbody>()) body->SetVelocity(Vector3{0, 0, 4});
    Frames(20);
  }
  void TakeBack(GameObject* item, const Vector3& to) {
    item->transform()->SetPosition(to);
    // Without this the speed of the earlier throw would carry the item on from its new place.
    if (auto* body = item->GetComponent<Rigidbody>()) body->SetVelocity(Vector3{0, 0, 0});
    Frames(20);
  }
  const NPCQuestCanvasScript* Bubble(QuestNPCType type) { return Giver(type)->canvas.Get(); }
  // The bubble's face: mark, running count or done.
  std::string BubbleFace(QuestNPCType type) {
    const NPCQuestCanvasScript* b = Bubble(type);
    // Asked first, so that a face is read only off a bubble that is out.
    if (!Shown(b->gameObject())) return "hidden";
    if (Shown(b->availableQuestMarker.Get())) return "mark";
    if (Shown(b->completed.Get())) return "done";
    // "?" means a bubble that is out with none of the three faces, which matches no face the tests
    // expect.
    return Shown(b->onProgress.Get()) ? b->progressText->text : "?";
  }
  // Writes straight into the record without telling the giver; call his RefreshCurrQuest
  // afterwards. The id must exist, as the lookup is not checked for null.
  void SetRecord(const std::string& id, int progress, bool claimed) {
    quests->GetQuestData(id)->CurrentProgress = progress;
    quests->GetQuestData(id)->isClaimed = claimed;
  }
  int Progress(const std::string& id) { return quests->GetQuestData(id)->CurrentProgress; }
};

// Four talks carry the chain: the first takes Satpam1, the second hands it in, the third takes
// Satpam2 and the last hands that in and hires him.
TEST_F(QuestChainTest, TheGuardIsHiredAfterBeatenBombersAndABaton) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  EXPECT_EQ(BubbleFace(QuestNPCType::Satpam), "mark");
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Satpam));
  EXPECT_EQ(State("Satpam1"), "running");
  EXPECT_EQ(BubbleFace(QuestNPCType::Satpam), "0/3");
  for (int i = 0; i < 3; ++i) {
    // Earlier bombers may still be in the world, so the new one is found as the one that is not in
    // this list.
    const auto before = world->FindObjectsOfType<BomberNPCScript>();
    gm->customerSpawner->SpawnBomberRandomTarget();
    BomberNPCScript* bomber = nullptr;
    for (BomberNPCScript* b : world->FindObjectsOfType<BomberNPCScript>())
      if (std::find(before.begin(), before.end(), b) == before.end()) bomber = b;
    ASSERT_NE(bomber, nullptr);
    Frames(2);                  // on his way
    bomber->hc->Damage(1000);  // beaten, as by the player's fists
    Frames(3);
  }
  EXPECT_EQ(State("Satpam1"), "complete");
  EXPECT_EQ(BubbleFace(QuestNPCType::Satpam), "done");

  // A baton thrown before its quest was taken stays where it fell.
  Ref<GameObject> baton(Delivery("Baton"));
  ThrowAt(baton.Get(), guard);
  // A Ref tests false once its object is destroyed, so this says the baton still exists; the
  // second throw needs it.
  ASSERT_TRUE(baton);
  EXPECT_FALSE(Shown(guard->pentunganModel.Get()));

  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Satpam));  // hands in Satpam1
  EXPECT_EQ(State("Satpam1"), "claimed");
  EXPECT_EQ(BubbleFace(QuestNPCType::Satpam), "mark");
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Satpam));  // takes Satpam2
  EXPECT_EQ(State("Satpam2"), "running");
  // Set down elsewhere first, so that the second throw is a new arrival now that Satpam2 is
  // running.
  TakeBack(baton.Get(), {0, 0.1f, -3});
  ThrowAt(baton.Get(), guard);
  EXPECT_FALSE(baton) << "the guard took no baton";
  EXPECT_EQ(State("Satpam2"), "complete");
  EXPECT_TRUE(Shown(guard->pentunganModel.Get()));

  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Satpam));
  EXPECT_EQ(State("Satpam2"), "claimed");
  EXPECT_EQ(BubbleFace(QuestNPCType::Satpam), "hidden");
  // Talk asserts that this trigger is active, so a finished giver can't be talked to again.
  EXPECT_FALSE(Shown(Giver(QuestNPCType::Satpam)->interactionTrigger.Get()));
  EXPECT_FALSE(gaji->_lockedSatpamPanel->activeSelf());
  // No frame has run since the talk, so the hand-in itself must have set him walking.
  EXPECT_EQ(guard->State(), SatpamState::WalkBack);
  EXPECT_TRUE(RunFor(20, [&] { return guard->State() == SatpamState::Idle; }));
}

TEST_F(QuestChainTest, TheElectricianIsHiredAfterRewiredBoxesAndAToolbox) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  auto boxes = world->FindObjectsOfType<OnTriggerEnterElectricBox>();
  ASSERT_EQ(boxes.size(), 1u);
  OnTriggerEnterElectricBox* box = boxes.front();
  // Rewired before the quest was taken: not counted.
  gm->SetIsMatiLampu(true);
  // One change for each wire; the power must be back right after the last, before any frame runs.
  for (int w = 0; w < box->_switchCount; ++w) box->SwitchChange(1);
  EXPECT_FALSE(gm->IsMatiLampu());
  // -1 marks a quest not yet taken; a repair made too early must leave it there and not count in
  // advance.
  EXPECT_EQ(Progress("Listrik1"), -1);

  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Listrik));
  // Read from the quest's own data, so the number of repairs below follows a changed goal.
  const int goal = static_cast<int>(quests->GetMaxProgress(*quests->GetQuestData("Listrik1")));
  ASSERT_GT(goal, 0);
  for (int i = 0; i < goal; ++i) {
    gm->SetIsMatiLampu(true);
    box->Execute();  // opened after the cut: every wire starts again
    for (int w = 0; w < box->_switchCount; ++w) box->SwitchChange(1);
    box->Execute();
    EXPECT_FALSE(gm->IsMatiLampu());
    Seconds(2.5f);
  }
  EXPECT_EQ(State("Listrik1"), "complete");
  // Two talks in a row: the first hands in Listrik1, the second takes Listrik2, which the toolbox
  // needs.
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Listrik));
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Listrik));
  EXPECT_EQ(State("Listrik2"), "running");
  Ref<GameObject> toolbox(Delivery("Toolbox"));
  ThrowAt(toolbox.Get(), electrician);
  EXPECT_FALSE(toolbox);
  EXPECT_TRUE(Shown(electrician->toolboxModel.Get()));
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Listrik));
  EXPECT_EQ(State("Listrik2"), "claimed");
  EXPECT_FALSE(gaji->_lockedTukangListrikPanel->activeSelf());
  EXPECT_EQ(electrician->State(), SatpamState::WalkBack);
  EXPECT_TRUE(RunFor(30, [&] { return electrician->State() == SatpamState::Idle; }));
  EXPECT_TRUE(electrician->PreventsPowerCuts());
}

TEST_F(QuestChainTest, TheMotherIsHiredAfterChildrenSentOffAndASandal) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Emak));
  EXPECT_EQ(BubbleFace(QuestNPCType::Emak), "0/3");
  GameObject* bocahTemplate = world->Service<TemplateRegistry>().Find("Bocah");
  ASSERT_NE(bocahTemplate, nullptr);
  for (int i = 0; i < 3; ++i) {
    GameObject* child = world->Instantiate(bocahTemplate, Vector3{-3.0f + 2.0f * i, 0, 4}, Quaternion{1, 0, 0, 0});
    Frames(1);
    auto* kid = child->GetComponent<BocahNPCScript>();
    kid->BocahDipukulKabur();  // as the player's punch does
    kid->BocahDipukulKabur();  // a second blow counts nothing
    Frames(1);
  }
  EXPECT_EQ(State("Emak1"), "complete");
  // "complete" would also hold for a higher count; six blows on three children must give exactly
  // 3.
  EXPECT_EQ(Progress("Emak1"), 3);
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Emak));
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Emak));
  Ref<GameObject> sandal(Delivery("Sandal"));
  ThrowAt(sandal.Get(), mother);
  EXPECT_FALSE(sandal);
  EXPECT_TRUE(Shown(mother->sendalModel.Get()));
  ASSERT_NO_FATAL_FAILURE(Talk(QuestNPCType::Emak));
  EXPECT_EQ(State("Emak2"), "claimed");
  EXPECT_TRUE(mother->isHired);
  EXPECT_EQ(mother->State(), EmakState::WalkBack);
  EXPECT_TRUE(RunFor(60, [&] { return mother->State() == EmakState::Idle; }));
}

// The deliveries go through the player's own hands: picked up, carried, thrown at the giver.
TEST_F(QuestChainTest, EachDeliveryIsPickedUpAndThrownToItsGiver) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  ASSERT_NO_FATAL_FAILURE(FindPlayer());
  struct Case {
    QuestNPCType type;
    const char* item;
    const char* first;
    const char* second;
  };
  const Case cases[] = {{QuestNPCType::Satpam, "Baton", "Satpam1", "Satpam2"},
                        {QuestNPCType::Listrik, "Toolbox", "Listrik1", "Listrik2"},
                        {QuestNPCType::Emak, "Sandal", "Emak1", "Emak2"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    // The first quest is handed in and the second is running at 0, so the loop tests just the
    // carrying. State looks at the claimed flag before the count, so the 5 plays no part in it.
    SetRecord(c.first, 5, true);
    SetRecord(c.second, 0, false);
    // The records changed behind the giver's back; he has to look up his current quest again
    // before the item can count.
    Giver(c.type)->RefreshCurrQuest();
    Ref<GameObject> item(Delivery(c.item));
    ASSERT_TRUE(item);
    Vector3 at = item->transform()->position();
    fpc->transform()->SetPosition(at + Vector3{0, 0, 1.4f});
    Frames(2);
    // Aimed after the move, since the direction depends on where the player stands.
    AimAt(CentreOf(item.Get()));
    Press("Interact");
    Frames(30);
    ASSERT_EQ(player->heldObj.Get(), item.Get()) << "not picked up";
    Transform* who = Giver(c.type)->transform();
    fpc->transform()->SetPosition(who->position() + who->forward() * 1.8f);
    Frames(2);
    AimAt(who->position() + Vector3{0, 1.1f, 0});
    // Half a second for the held item to follow the player to his new place before it is thrown.
    Frames(30);
    Press("Throw");
    EXPECT_TRUE(RunFor(3, [&] { return !item; })) << "not taken";
    EXPECT_EQ(State(c.second), "complete");
  }
}

TEST_F(QuestChainTest, TheMotherSendsAChildThatComesInByDayHome) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Giver(QuestNPCType::Emak)->FinishChainAtOnce();
  ASSERT_TRUE(mother->isHired);
  ASSERT_FALSE(gm->dayNightManager->IsNight());
  Pc pc = BuildPc({3.0f, 0, 7.0f});
  ASSERT_NE(pc.set, nullptr);
  GameObject* go = gm->customerSpawner->SpawnBocahNonton(pc.set->bocahPos1.Get(), pc.set);
  ASSERT_NE(go, nullptr);
  auto* kid = go->GetComponent<BocahNPCScript>();
  // The child may be destroyed while the world runs; the Ref then turns null, where the plain
  // pointer would dangle.
  Ref<BocahNPCScript> kidRef(kid);
  EXPECT_TRUE(RunFor(40, [&] { return kidRef && kidRef->udhDipukul; })) << "the mother never reached the child";
  // If the wait failed because the child is gone, there is no state left to read.
  if (kidRef) {
    EXPECT_EQ(kidRef->state, CustomerState::Exit);
  }
  EXPECT_TRUE(mother->targetBocah.empty());
  // Then back to her day: resting at her post or chatting at a spot.
  EXPECT_TRUE(RunFor(40, [&] { return mother->State() == EmakState::Idle || mother->State() == EmakState::Ngobrol; }))
      << static_cast<int>(mother->State()) << " at " << mother->transform()->position().x << " "
      << mother->transform()->position().z;
}

TEST_F(QuestChainTest, HiredStaffAndPaidTimeSurviveASaveAndARestart) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Giver(QuestNPCType::Satpam)->FinishChainAtOnce();
  Giver(QuestNPCType::Listrik)->FinishChainAtOnce();
  Giver(QuestNPCType::Emak)->FinishChainAtOnce();
  // Two different amounts, so that timers swapped on loading would show.
  guard->timerPay = 1234;
  electrician->timerPay = 777;
  gm->SaveAll();
  // A new run of the game over the same save.
  world.reset();
  // Layers are kept outside the World object, so they are cleared between the end of the old world
  // and the start of the new one.
  Layers::Reset();
  world = std::make_unique<World>();
  // Until this Boot fetches them again, guard, gaji and the other pointers still refer to the
  // destroyed world.
  ASSERT_NO_FATAL_FAILURE(Boot(2));
  EXPECT_EQ(guard->State(), SatpamState::Idle);
  EXPECT_EQ(electrician->State(), SatpamState::Idle);
  EXPECT_TRUE(mother->isHired);
  // A hired man's paid time runs down, so the frames of the boot may have used a little of it.
  EXPECT_NEAR(guard->timerPay, 1234, 1);
  EXPECT_NEAR(electrician->timerPay, 777, 1);
  EXPECT_FALSE(gaji->_lockedSatpamPanel->activeSelf());
  EXPECT_FALSE(gaji->_lockedTukangListrikPanel->activeSelf());
  EXPECT_TRUE(Shown(electrician->toolboxModel.Get()));
  EXPECT_EQ(BubbleFace(QuestNPCType::Listrik), "hidden");
}

TEST_F(QuestChainTest, APaidElectricianKeepsPowerCutsAwayUntilHisPayRunsOut) {
  ASSERT_NO_FATAL_FAILURE(Boot());
  Giver(QuestNPCType::Listrik)->FinishChainAtOnce();
  electrician->timerPay = 5;
  // With these two settings a cut would come within the 4 seconds below if his 5 seconds of pay
  // did not hold it off; about one second is then left.
  gm->TriggerChanceMatiLampuDur = 1;
  gm->PercentageChanceMatiLampu = 100;
  Seconds(4);
  EXPECT_FALSE(gm->IsMatiLampu());
  // His time has run out: the cuts come back.
  EXPECT_TRUE(RunFor(5, [&] { return gm->IsMatiLampu(); }));
  EXPECT_EQ(electrician->State(), SatpamState::Unpaid);
  // Paid again during the cut: back at work, the cut applies once more (the cut's event again).
  int cuts = 0;
  // Subscribed after the first cut began, so that cut's own event is not counted and the 1 below
  // comes from the payment.
  Subscription s(gm->OnMatiLampuMati.listeners(), [&] { ++cuts; });
  electrician->PayListrik(100);
  EXPECT_EQ(electrician->State(), SatpamState::Idle);
  EXPECT_EQ(cuts, 1);
  // Paying him does not end a cut that is already under way.
  EXPECT_TRUE(gm->IsMatiLampu());
}

}  // namespace
}  // namespace nk::test
