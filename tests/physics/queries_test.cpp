// Queries: ray casts with layer masks and triggers, overlap tests, penetration.
#include "physics_test_util.h"

namespace nk::test {
namespace {

class QueriesTest : public PhysicsTest {
 protected:
  // Three walls across the x axis at x = 2, 4 and 6 on layers 0, 5 and 0; a trigger at x = 1.
  void Walls() {
    for (auto [x, layer, name] : {std::tuple{2.0f, 0, "Near"}, {4.0f, 5, "Middle"}, {6.0f, 0, "Far"}}) {
      GameObject* w = Object(name, {x, 0, 0});
      Box(w, {0.2f, 3, 3});
      w->SetLayer(layer);
    }
    GameObject* t = Object("Zone", {1, 0, 0});
    Box(t, {0.5f, 3, 3}, true);
  }
  static uint32_t Bit(int layer) { return 1u << layer; }
};

// The nearest hit: point and normal on the struck face, distance along the ray.
TEST_F(QueriesTest, RaycastGivesTheNearestFaceExactly) {
  Walls();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0.3f, 0.2f}, {1, 0, 0}, 10, Physics::ALL_LAYERS, &hit));
  EXPECT_EQ(hit.gameObject()->name(), "Near");
  EXPECT_NEAR(hit.distance, 1.9f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 1.9f, 1e-4f);
  EXPECT_EQ(hit.normal, Vector3(-1, 0, 0));
  EXPECT_EQ(hit.rigidbody(), nullptr);
  // From the far side, and from above onto a rotated box.
  ASSERT_TRUE(Physics::Raycast({10, 0, 0}, {-1, 0, 0}, 10, Physics::ALL_LAYERS, &hit));
  EXPECT_EQ(hit.gameObject()->name(), "Far");
  EXPECT_EQ(hit.normal, Vector3(1, 0, 0));
  GameObject* tilted = Object("Tilted", {0, -5, 0});
  tilted->transform()->SetRotation(math::Euler(0, 30, 0));
  Box(tilted, {1, 1, 1});
  ASSERT_TRUE(Physics::Raycast({0.1f, 0, 0.1f}, {0, -1, 0}, 10, Physics::ALL_LAYERS, &hit));
  EXPECT_NEAR(hit.point.y, -4.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-6f);
}

// Masks and triggers: a ray skips layers outside its mask and triggers unless asked.
TEST_F(QueriesTest, RaycastSkipsMaskedLayersAndTriggers) {
  Walls();
  struct Case {
    uint32_t mask;
    bool triggers;
    const char* expected;
  } cases[] = {
      {Physics::ALL_LAYERS, false, "Near"},
      {Physics::ALL_LAYERS, true, "Zone"},
      {Bit(5), false, "Middle"},
      {Bit(5), true, "Middle"},  // the trigger is on layer 0
      {Bit(7), true, nullptr},
  };
  for (const Case& c : cases) {
    RaycastHit hit;
    bool any = Physics::Raycast({0, 0, 0}, {1, 0, 0}, 20, c.mask, &hit, c.triggers);
    SCOPED_TRACE(c.expected ? c.expected : "none");
    ASSERT_EQ(any, c.expected != nullptr);
    if (any) {
      EXPECT_EQ(hit.gameObject()->name(), c.expected);
    }
  }
  std::vector<RaycastHit> all = Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 20, Physics::ALL_LAYERS);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].gameObject()->name(), "Near");
  EXPECT_EQ(all[1].gameObject()->name(), "Middle");
  EXPECT_EQ(all[2].gameObject()->name(), "Far");
  EXPECT_TRUE(Physics::RaycastAll({0, 0, 0}, {1, 0, 0}, 1.5f, Physics::ALL_LAYERS).empty()) << "too short";
}

// The parts of one body can sit on different layers; the ray tests each part's own.
TEST_F(QueriesTest, RaycastTestsEachPartOfACompoundOnItsLayer) {
  GameObject* held = Object("Held", {3, 0, 0});
  Body(held, true);
  Box(held, {1, 1, 1});
  held->SetLayer(8);
  GameObject* handle = Object("Handle", {1.5f, 0, 0}, held->transform());
  Box(handle, {0.2f, 0.2f, 0.2f});
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, Bit(8), &hit));
  EXPECT_EQ(hit.gameObject()->name(), "Held");
  EXPECT_EQ(hit.rigidbody(), held->GetComponent<Rigidbody>());
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, Bit(0), &hit));
  EXPECT_EQ(hit.gameObject()->name(), "Handle");
}

// A stored hit reads empty once the struck object is gone.
TEST_F(QueriesTest, StoredHitDoesNotOutliveItsCollider) {
  Walls();
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, Physics::ALL_LAYERS, &hit));
  Destroy(hit.gameObject());
  Step();
  EXPECT_FALSE(hit.collider);
  EXPECT_EQ(hit.gameObject(), nullptr);
  EXPECT_EQ(hit.rigidbody(), nullptr);
}

// Overlaps list what the shape goes into, in creation order; touching is not overlapping.
TEST_F(QueriesTest, OverlapSphereAndBox) {
  Walls();
  std::vector<Collider*> got = Physics::OverlapSphere({3, 0, 0}, 1.5f);
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0]->gameObject()->name(), "Near");
  EXPECT_EQ(got[1]->gameObject()->name(), "Middle");
  EXPECT_EQ(Physics::OverlapSphere({3, 0, 0}, 1.5f, Bit(5)).size(), 1u);
  EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 0.1f).size(), 0u) << "a trigger only when asked";
  EXPECT_EQ(Physics::OverlapSphere({1, 0, 0}, 0.1f, Physics::ALL_LAYERS, true).size(), 1u);
  // The near wall's face is at x = 2.1: a sphere reaching exactly there only touches it.
  EXPECT_FALSE(Physics::CheckSphere({2.6f, 0, 0}, 0.5f));
  EXPECT_TRUE(Physics::CheckSphere({2.6f, 0, 0}, 0.51f));
  EXPECT_FALSE(Physics::CheckBox({2.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, math::Identity()));
  EXPECT_TRUE(Physics::CheckBox({2.6f, 0, 0}, {0.5f, 0.5f, 0.5f}, math::Euler(0, 45, 0)));
}

// A ghost's own colliders against everything else, at the ghost's current pose, before any step.
TEST_F(QueriesTest, CheckOverlapOfAnObjectTree) {
  GameObject* table = Object("Table", {0, 0.4f, 0});
  Box(table, {1.2f, 0.8f, 0.6f});
  GameObject* ghost = Object("Ghost", {0, 0.95f, 0});
  Box(ghost, {0.3f, 0.3f, 0.3f}, true);
  GameObject* part = Object("Part", {0.2f, 0.95f, 0}, ghost->transform());
  Box(part, {0.1f, 0.3f, 0.1f}, true);
  EXPECT_FALSE(Physics::CheckOverlap(ghost)) << "resting on the top face, parts overlapping each other";
  ghost->transform()->SetPosition({0, 0.9f, 0});
  EXPECT_TRUE(Physics::CheckOverlap(ghost));
  EXPECT_FALSE(Physics::CheckOverlap(ghost, 1u << 3)) << "the table's layer is not in the mask";
}

TEST_F(QueriesTest, ComputePenetrationGivesTheWayOut) {
  GameObject* a = Object("A", {0, 0, 0});
  BoxCollider* ca = Box(a, {1, 1, 1});
  GameObject* b = Object("B", {0, 0, 0});
  BoxCollider* cb = Box(b, {1, 1, 1});
  Vector3 dir;
  float dist = 0;
  ASSERT_TRUE(Physics::ComputePenetration(ca, {0.8f, 0, 0}, math::Identity(), cb, {0, 0, 0}, math::Identity(), &dir, &dist));
  EXPECT_NEAR(dist, 0.2f, 1e-4f);
  EXPECT_NEAR(dir.x, 1.0f, 1e-4f);
  EXPECT_FALSE(Physics::ComputePenetration(ca, {1.0f, 0, 0}, math::Identity(), cb, {0, 0, 0}, math::Identity(), &dir, &dist));
}

// A collider made this frame is found by a query at once; a moved static one after a step.
TEST_F(QueriesTest, QueriesSeeNewCollidersAtOnce) {
  GameObject* w = Object("Wall", {5, 0, 0});
  Box(w, {1, 1, 1});
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, Physics::ALL_LAYERS, &hit));
  w->transform()->SetPosition({5, 10, 0});
  Physics::SyncTransforms();
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, 10, Physics::ALL_LAYERS, &hit));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, 10, Physics::ALL_LAYERS, &hit)) << "no direction";
}

}  // namespace
}  // namespace nk::test
