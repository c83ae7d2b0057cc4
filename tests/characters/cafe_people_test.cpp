// The people in the shipped café: they come in by the door, sit at a set made of the shipped
// parts, watch and fight beside it and leave, without ever shoving the furniture they use.
#include <gtest/gtest.h>

#include "console/game_boot.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "people_fixture.h"
#include "platform/core/layers.h"
#include "platform/physics/rigidbody.h"

namespace nk::test {
namespace {

class CafePeopleTest : public WorldTest {
 protected:
  ~CafePeopleTest() override {
    world.reset();
    Layers::Reset();
  }
  void Boot() {
    ASSERT_TRUE(BootGame(*world, BootOptions{}));
    Frames(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    ASSERT_NE(gm->customerSpawner.Get(), nullptr);
    gm->percentageChanceSpawnBomber = 0;
    gm->PercentageChanceMatiLampu = 0;
    gm->PercentageChanceInternetMati = 0;
  }
  GameObject* Spawn(const char* item, Vector3 at) {
    BuildItem* b = DataManager::Instance()->GetBuildItemTemplate(item);
    EXPECT_TRUE(b && b->Template) << item;
    if (!b || !b->Template) return nullptr;
    return world->Instantiate(b->Template.Get(), at, Quaternion(1, 0, 0, 0), gm->WarnetItemParent.Get());
  }
  // A set in the room, the chair on the door's side of the table.
  ComputerSetScript* BuildSet() {
    table = Spawn("table-1", {0, 0, 5});
    chair = Spawn("chair-1", {0, 0, 4.4f});
    Spawn("monitor-1", {0, 0.76f, 5.15f});
    Spawn("keyboard-1", {0, 0.76f, 4.85f});
    Spawn("tower-1", {0.42f, 0.76f, 5.1f});
    Spawn("mouse-1", {0.3f, 0.76f, 4.85f});
    ComputerSetScript* set = nullptr;
    EXPECT_TRUE(world->RunUntil(120, [&] { return !gm->computers.empty() && (set = gm->computers[0].Get()); }));
    return set;
  }
  // How far the table and the chair have been moved since `tableAt` and `chairAt`.
  float Shoved() const {
    if (!table || !chair) return 1e9f;
    return std::max(glm::length(table->transform()->position() - tableAt),
                    glm::length(chair->transform()->position() - chairAt));
  }
  GameManager* gm = nullptr;
  Ref<GameObject> table, chair;
  Vector3 tableAt{0, 0, 0}, chairAt{0, 0, 0};
};

// A customer walks in by the door and sits; two children come, fight, one is hit and both run
// (the customer ran at the fight's start). The next customer is watched by a lone child long
// enough to get angry and pays the angry share at the end. The set stays whole and in place,
// and nobody needs the watchdog.
TEST_F(CafePeopleTest, CustomersAndChildrenUseASetWithoutShovingIt) {
  Boot();
  ComputerSetScript* set = BuildSet();
  ASSERT_NE(set, nullptr);
  Seconds(2);  // the parts settle
  tableAt = table->transform()->position();
  chairAt = chair->transform()->position();
  gm->dayNightManager->SetIsNight(false);
  auto seated = [&] {
    CustomerNPCScript* c = nullptr;
    EXPECT_TRUE(world->RunUntil(40 * 60, [&] { return (c = set->customer.Get()) && c->state == CustomerState::OnPC; }));
    return c;
  };

  CustomerNPCScript* first = seated();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(set->State(), PCState::WaitBilling);
  gm->percentageChanceSpawnBocahNonton = 0;
  gm->percentageChanceSpawnBocahBerantem = 100;
  set->AcceptBilling();
  ASSERT_TRUE(world->RunUntil(40 * 60, [&] { return gm->IsLagiBerantem(); }));
  EXPECT_EQ(first->state, CustomerState::Exit);
  BocahNPCScript* kid = set->bocah1.Get();
  ASSERT_NE(kid, nullptr);
  Seconds(1);
  kid->BocahDipukulKabur();
  EXPECT_FALSE(gm->IsLagiBerantem());
  ASSERT_TRUE(world->RunUntil(40 * 60, [&] { return world->FindObjectsOfType<BocahNPCScript>().empty(); }));
  EXPECT_EQ(gm->customerSpawner->currBocahSDSpawned, 0);
  EXPECT_TRUE(set->IsMade);
  EXPECT_LT(Shoved(), 0.01f);

  gm->percentageChanceSpawnBocahNonton = 100;
  gm->percentageChanceSpawnBocahBerantem = 0;
  CustomerNPCScript* second = seated();
  ASSERT_NE(second, nullptr);
  second->percentageChanceKabur = 0;
  second->isSultan = false;
  // A first-tier set (bonus 2880) by day in the test café: Lp400 + 0.104 × 2880 for an hour,
  // Lp750 + 0.1875 × 2880 for two, Lp1.050 + 0.25 × 2880 for three.
  ASSERT_FLOAT_EQ(set->totalBonus, 2880);
  ASSERT_FALSE(gm->dayNightManager->IsNight());
  const float d = set->billingDuration;
  const float price = d == 60 ? 700 : d == 120 ? 1290 : 1770;
  const float before = gm->Money();
  set->AcceptBilling();
  ASSERT_NE(set->bocah1.Get(), nullptr);
  ASSERT_TRUE(world->RunUntil(200 * 60, [&] { return second->state == CustomerState::Exit; }));
  EXPECT_TRUE(second->IsAngry());
  EXPECT_FLOAT_EQ(gm->Money() - before, price * 0.75f);
  EXPECT_TRUE(set->IsMade);
  EXPECT_LT(Shoved(), 0.01f);
  EXPECT_EQ(log.Count(LogLevel::Warning, "made no headway"), 0);
}

}  // namespace
}  // namespace nk::test
