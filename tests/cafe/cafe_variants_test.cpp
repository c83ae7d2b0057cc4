// Ways a visit in the shipped café ends without the usual payment: the operator rejects, the
// chair is kicked, the café closes, the power fails, the monitor is taken, a fight, a ghost,
// and the teacher who fetches a schoolboy already on his way out.
#include <cmath>
#include <functional>

#include "cafe_fixture.h"
#include "characters/guru_npc_script.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace nk::test {
namespace {

using CafeVariantsTest = CafeTest;

// Each disturbance of a waiting or playing customer sends it back to the street unpaid and
// leaves the PC in the state the disturbance calls for.
TEST_F(CafeVariantsTest, DisturbedVisitsEndUnpaid) {
  struct Case {
    const char* what;
    bool accepted;
    std::function<void(Pc&)> act;
    PCState after;
  } cases[] = {
      {"rejected", false, [this](Pc& p) { EntryOf(p.set)->Reject->onClick.Invoke(); }, PCState::Standby},
      {"chair kicked while waiting", false,
       [](Pc& p) { p.chair->GetComponent<Rigidbody>()->AddForce({0, 0, -4}, ForceMode::VelocityChange); },
       PCState::Standby},
      {"chair kicked while playing", true,
       [](Pc& p) { p.chair->GetComponent<Rigidbody>()->AddForce({1.5f, 0, 0}, ForceMode::VelocityChange); },
       PCState::Standby},
      {"the café closes", true, [this](Pc&) { screen->SetWarnetOpen(false); }, PCState::Standby},
      {"a power cut", true, [this](Pc&) { gm->SetIsMatiLampu(true); }, PCState::MatiListrik},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pc pc = BuildPc({0, 0, 5});
    CustomerNPCScript* customer = Seated(pc.set);
    ASSERT_NE(customer, nullptr);
    Ref<GameObject> walker = customer->gameObject();
    if (c.accepted) {
      SetDraws().InjectInts({99});
      pc.set->AcceptBilling();
      Seconds(3);
    }
    float money = gm->Money();
    c.act(pc);
    Frames(6);
    EXPECT_EQ(pc.set->State(), c.after);
    EXPECT_NE(pc.set->customer.Get(), customer);
    EXPECT_EQ(customer->state, CustomerState::Exit);
    EXPECT_TRUE(Gone(walker));
    EXPECT_FLOAT_EQ(gm->Money(), money);
    // Clear the café for the next case.
    for (Ref<GameObject>* part : {&pc.table, &pc.chair, &pc.monitor, &pc.keyboard, &pc.tower, &pc.mouse})
      if (*part) Destroy(part->Get());
    Frames(2);
    gm->SetIsMatiLampu(false);
    screen->SetWarnetOpen(true);
    ASSERT_TRUE(gm->computers.empty());
    SetDraws().ClearInjected();
  }
}

// While closed no PC calls anyone; opened again, customers come.
TEST_F(CafeVariantsTest, AClosedCafeCallsNobody) {
  screen->SetWarnetOpen(false);
  Pc pc = BuildPc({0, 0, 5});
  Seconds(20);
  EXPECT_EQ(pc.set->State(), PCState::Standby);
  EXPECT_TRUE(world->FindObjectsOfType<CustomerNPCScript>().empty());
  screen->SetWarnetOpen(true);
  EXPECT_NE(Seated(pc.set), nullptr);
}

// Taking the monitor from a PC in use sends its customer off unpaid and renumbers the others
// from 1; the remaining PC's entry and label follow.
TEST_F(CafeVariantsTest, TakingAMonitorAwayRenumbersTheOtherPCs) {
  Pc first = BuildPc({-2.5f, 0, 5});
  Pc second = BuildPc({2.5f, 0, 5});
  ASSERT_EQ(second.set->PCNumber(), 2);
  CustomerNPCScript* customer = Seated(first.set);
  ASSERT_NE(customer, nullptr);
  SetDraws().InjectInts({99});
  first.set->AcceptBilling();
  float money = gm->Money();
  first.monitor->transform()->SetPosition({-2.5f, 0.3f, 8});  // carried off to the back wall
  Frames(4);
  EXPECT_EQ(first.set->State(), PCState::NotReady);
  EXPECT_EQ(customer->state, CustomerState::Exit);
  EXPECT_FALSE(first.set->tableNumCanvas[0]->activeSelf());
  EXPECT_TRUE(first.set->canvas->activeSelf()) << "the checklist shows what is missing";
  ASSERT_EQ(gm->computers.size(), 1u);
  EXPECT_EQ(second.set->PCNumber(), 1);
  EXPECT_EQ(second.set->tableNumText[0]->text, "1");
  ASSERT_EQ(billing->Count(), 1);
  EXPECT_EQ(billing->EntryAt(0)->PCNumberText->text, "PC #1");
  EXPECT_FLOAT_EQ(gm->Money(), money);

  // Put back, it is a PC again: number 2.
  first.monitor->transform()->SetPosition({-2.5f, 0.8f, 5.15f});
  EXPECT_TRUE(world->RunUntil(120, [&] { return first.set->IsMade; }));
  EXPECT_EQ(first.set->PCNumber(), 2);
  EXPECT_EQ(first.set->tableNumText[0]->text, "2");
}

// Two children called to a playing customer walk in, watch, and start a fight that stops the
// café: the customer runs off and every PC waits. A punch on a fighter ends it.
TEST_F(CafeVariantsTest, AFightStopsTheCafeUntilAFighterIsPunched) {
  Pc a = BuildPc({-2.5f, 0, 5});
  Pc b = BuildPc({2.5f, 0, 5});
  CustomerNPCScript* ca = Seated(a.set);
  ASSERT_NE(ca, nullptr);
  gm->_billings = {Billing{600, 10, 100}};  // long enough for the children to arrive
  CustomerNPCScript* cb = Seated(b.set);
  ASSERT_NE(cb, nullptr);
  SetDraws().InjectInts({99});
  b.set->AcceptBilling();
  a.set->billingDuration = 600;
  SetDraws().InjectInts({40});  // a pair of children for the first PC
  a.set->AcceptBilling();
  ASSERT_TRUE(a.set->bocah1);
  Ref<BocahNPCScript> f1 = a.set->bocah1;
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return gm->IsLagiBerantem(); })) << "the children never fought";
  Ref<BocahNPCScript> f2 = a.set->bocah2;
  ASSERT_TRUE(f1 && f2);
  EXPECT_EQ(f1->state, CustomerState::Berantem);
  EXPECT_EQ(ca->state, CustomerState::Exit);
  EXPECT_EQ(cb->state, CustomerState::Exit);
  EXPECT_EQ(a.set->State(), PCState::Reserved);
  EXPECT_EQ(b.set->State(), PCState::Reserved);
  ASSERT_TRUE(a.set->berantemParticles);
  Seconds(5);
  EXPECT_TRUE(gm->IsLagiBerantem());
  EXPECT_FALSE(b.set->customer) << "nobody is called during a fight";

  f2->BocahDipukulKabur();  // the player's punch
  EXPECT_FALSE(gm->IsLagiBerantem());
  EXPECT_EQ(f1->state, CustomerState::Exit);
  EXPECT_EQ(a.set->State(), PCState::Standby);
  EXPECT_EQ(b.set->State(), PCState::Standby);
  EXPECT_TRUE(Gone(f1->gameObject()));
}

// A ghost sends every customer and child running unpaid and frees every PC.
TEST_F(CafeVariantsTest, AGhostEmptiesTheCafe) {
  Pc a = BuildPc({-2.5f, 0, 5});
  Pc b = BuildPc({2.5f, 0, 5});
  CustomerNPCScript* ca = Seated(a.set);
  CustomerNPCScript* cb = Seated(b.set);
  ASSERT_TRUE(ca && cb);
  SetDraws().InjectInts({99});
  a.set->AcceptBilling();
  float money = gm->Money();
  gm->AdaHantu();
  EXPECT_EQ(ca->state, CustomerState::Exit);
  EXPECT_EQ(cb->state, CustomerState::Exit);
  EXPECT_EQ(a.set->State(), PCState::Standby);
  EXPECT_EQ(b.set->State(), PCState::Standby);
  Ref<GameObject> ra = ca->gameObject(), rb = cb->gameObject();
  EXPECT_TRUE(Gone(ra));
  EXPECT_TRUE(Gone(rb));
  EXPECT_FLOAT_EQ(gm->Money(), money);
}

// A teacher called for a schoolboy catches him even once he has left his PC and is walking out:
// he runs, never pays, and the teacher leaves with him.
TEST_F(CafeVariantsTest, TheTeacherCatchesASchoolboyAlreadyWalkingOut) {
  Pc pc = BuildPc({0, 0, 5});
  // The spawner's draws: the kind (above the rich share, within the schoolboys'), his template
  // and street point; then the teacher's template and the same street point, so the two meet.
  Random::Stream("spawner").InjectInts({30, 0, 0, 0, 0});
  CustomerNPCScript* boy = Seated(pc.set);
  ASSERT_NE(boy, nullptr);
  ASSERT_TRUE(boy->isBocahSMP);
  EXPECT_EQ(boy->target.Get(), pc.set->npcSMPSittingPos.Get());
  SetDraws().InjectInts({99, 0});  // no children; the teacher comes
  pc.set->AcceptBilling();
  auto teachers = world->FindObjectsOfType<GuruNPCScript>();
  ASSERT_EQ(teachers.size(), 1u);
  Ref<GameObject> teacher = teachers[0]->gameObject();
  Ref<GameObject> walker = boy->gameObject();
  // He is sent off as the teacher comes near, so the teacher meets him on his way out.
  auto apart = [&] {
    Vector3 d = walker->transform()->position() - teacher->transform()->position();
    return std::sqrt(d.x * d.x + d.z * d.z);
  };
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return apart() < 3.5f; }));
  float money = gm->Money();
  pc.set->UsirCustomerBocah();
  pc.set->SetState(PCState::Standby);
  EXPECT_EQ(boy->state, CustomerState::Exit);
  EXPECT_FALSE(pc.set->customer);
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return !walker || (teacher && teachers[0]->isChasing); }));
  EXPECT_TRUE(teacher && teachers[0]->isChasing) << "the teacher caught up with him";
  ASSERT_TRUE(walker);
  EXPECT_FLOAT_EQ(boy->nmAgent->speed, boy->kaburMoveSpeed) << "caught, he runs";
  EXPECT_FALSE(boy->CanBePunchedToPay());
  EXPECT_TRUE(Gone(walker));
  Frames(2);
  EXPECT_FALSE(teacher) << "the teacher goes with his schoolboy";
  EXPECT_FLOAT_EQ(gm->Money(), money);
}

}  // namespace
}  // namespace nk::test
