// The bot's floor plan of the test café: set places on the room's floor that leave the desk,
// the deliveries and the electricity box reachable, and a place stops being free once
// something stands on it.
#include <gtest/gtest.h>

#include "activities/on_trigger_enter_op_warnet_screen.h"
#include "autoplay/floor_plan.h"
#include "platform/physics/collider.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/shop_instance.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class FloorPlanTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(5));
    ASSERT_TRUE(plan.Survey(*world));
    ASSERT_FALSE(plan.slots().empty());
  }
  // A set place's footprint (table, chair and the aisle in front) on the floor plane.
  static void Footprint(const SetSlot& s, Vector3& lo, Vector3& hi) {
    lo = {s.table.x - FloorPlan::HALF_WIDTH, 0, s.table.z - FloorPlan::FRONT};
    hi = {s.table.x + FloorPlan::HALF_WIDTH, 0, s.table.z + FloorPlan::BACK};
  }
  static bool OverlapsXZ(const Vector3& alo, const Vector3& ahi, const Vector3& blo, const Vector3& bhi) {
    return alo.x < bhi.x && blo.x < ahi.x && alo.z < bhi.z && blo.z < ahi.z;
  }
  template <class Zone>
  void ExpectClearOf(const char* what) {
    auto* zone = world->FindObjectOfType<Zone>();
    ASSERT_NE(zone, nullptr) << what;
    Vector3 zlo, zhi;
    zone->template GetComponent<Collider>()->GetWorldBounds(zlo, zhi);
    for (const SetSlot& s : plan.slots()) {
      Vector3 lo, hi;
      Footprint(s, lo, hi);
      EXPECT_FALSE(OverlapsXZ(lo, hi, zlo, zhi)) << what << " under the place at " << s.table.x << " " << s.table.z;
    }
  }

  FloorPlan plan;
};

TEST_F(FloorPlanTest, PlacesLieInTheRoomApartAndClearOfWhatTheOperatorUses) {
  // The test café's room: x -6..6, z 0..10.
  for (size_t i = 0; i < plan.slots().size(); ++i) {
    Vector3 lo, hi;
    Footprint(plan.slots()[i], lo, hi);
    EXPECT_GE(lo.x, -6);
    EXPECT_LE(hi.x, 6);
    EXPECT_GE(lo.z, 0);
    EXPECT_LE(hi.z, 10);
    for (size_t j = i + 1; j < plan.slots().size(); ++j) {
      Vector3 lo2, hi2;
      Footprint(plan.slots()[j], lo2, hi2);
      EXPECT_FALSE(OverlapsXZ(lo, hi, lo2, hi2)) << "two places share floor";
    }
    for (const Ref<Transform>& d : ShopInstance::Instance()->Spawners()) {
      Vector3 p = d->position();
      EXPECT_FALSE(p.x > lo.x - 1 && p.x < hi.x + 1 && p.z > lo.z - 1 && p.z < hi.z + 1) << "a delivery point is built over";
    }
  }
  ExpectClearOf<OnTriggerEnterOPWarnetScreen>("the desk's talk point");
  ExpectClearOf<OnTriggerEnterElectricBox>("the electricity box's zone");
}

TEST_F(FloorPlanTest, APlaceIsFreeUntilSomethingStandsOnIt) {
  SetSlot* first = plan.NextFreeSlot();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(plan.IsFree(*first));
  ASSERT_NE(Spawn("table-1", first->table), nullptr);
  Frames(2);
  EXPECT_FALSE(plan.IsFree(*first));
  SetSlot* next = plan.NextFreeSlot();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, first) << "the next free place is another one";
}

}  // namespace
}  // namespace nk::test
