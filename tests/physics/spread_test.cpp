// SpreadOverlapping: objects created inside one another are put side by side on their own
// floor, never through a wall; what finds no room is reported and left alone; objects that only
// rest on or lean against each other, and kinematic ones, are not moved.
#include "physics_test_util.h"

namespace nk::test {
namespace {

class SpreadTest : public PhysicsTest {
 protected:
  // A closed room x -w..w, z -d..d with 0.2 m walls, and a second floor beyond its right wall.
  void Room(float w, float d) {
    Floor(2 * w);
    GameObject* next = Object("NextRoom", {3 * w + 0.1f, -0.5f, 0});
    Box(next, {2 * w, 1, 2 * d});
    for (float side : {-1.0f, 1.0f}) {
      Box(Object("WallX", {side * (w + 0.1f), 1, 0}), {0.2f, 2, 2 * d + 0.4f});
      Box(Object("WallZ", {0, 1, side * (d + 0.1f)}), {2 * w + 0.4f, 2, 0.2f});
    }
  }
  GameObject* Crate(const Vector3& at, bool kinematic = false) {
    GameObject* go = Object("Crate", at);
    Box(go, {0.5f, 0.5f, 0.5f}, false, {0, 0.25f, 0});
    Body(go, kinematic, 2);
    return go;
  }
  static float Depth(GameObject* a, GameObject* b) {
    float depth = 0;
    Physics::ComputePenetration(a->GetComponent<BoxCollider>(), a->transform()->position(), a->transform()->rotation(),
                                b->GetComponent<BoxCollider>(), b->transform()->position(), b->transform()->rotation(),
                                nullptr, &depth);
    return depth;
  }
};

// Crates stacked on one spot beside a wall: those that fit stand side by side in the room,
// touching nothing deeply and never across the wall (where another floor lies); the others are
// reported and stay where they were; the contacts stay a few per crate.
TEST_F(SpreadTest, StackedCratesEndSideBySideInTheirRoom) {
  struct Case {
    int crates;
    float halfWidth, halfDepth;  // the room
    int fit;                     // how many the room holds
  };
  for (const Case& c : {Case{30, 3, 3, 30}, Case{40, 1, 1, 9}}) {
    SCOPED_TRACE(std::to_string(c.crates) + " crates");
    world = std::make_unique<World>();
    Room(c.halfWidth, c.halfDepth);
    Step();
    const Vector3 spot{c.halfWidth - 0.5f, 0, 0};
    std::vector<GameObject*> crates;
    for (int i = 0; i < c.crates; ++i) crates.push_back(Crate(spot));
    Physics::SpreadReport r = Physics::SpreadOverlapping(crates);
    EXPECT_EQ(r.overlapping, c.crates - 1);
    EXPECT_EQ(r.moved.size(), static_cast<size_t>(c.fit - 1));
    EXPECT_EQ(r.unplaced.size(), static_cast<size_t>(c.crates - c.fit));
    EXPECT_EQ(r.firstAt, spot);
    for (GameObject* go : r.unplaced) EXPECT_EQ(go->transform()->position(), spot);
    for (GameObject* go : r.unplaced) world->DestroyImmediate(go);
    std::vector<GameObject*> placed;
    for (GameObject* go : crates)
      if (std::find(r.unplaced.begin(), r.unplaced.end(), go) == r.unplaced.end()) placed.push_back(go);
    for (size_t i = 0; i < placed.size(); ++i) {
      Vector3 p = placed[i]->transform()->position();
      EXPECT_LT(std::abs(p.x), c.halfWidth) << "inside the room";
      EXPECT_LT(std::abs(p.z), c.halfDepth);
      for (size_t j = i + 1; j < placed.size(); ++j) EXPECT_LT(Depth(placed[i], placed[j]), Physics::SPREAD_DEPTH);
    }
    Step();
    EXPECT_LE(physics().OverlappingPairCount(), 5 * c.fit);
  }
}

// Resting on top, leaning a centimetre in, or kinematic: nothing to spread.
TEST_F(SpreadTest, RestingLeaningAndKinematicObjectsStay) {
  Room(3, 3);
  Step();
  struct Case {
    const char* what;
    Vector3 second;
    bool kinematic;
  };
  const Case cases[] = {{"on top", {0, 0.5f, 0}, false},
                        {"a centimetre into its side", {0.49f, 0, 0}, false},
                        {"kinematic, inside it", {0.1f, 0, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* first = Crate({0, 0, 0}, c.kinematic);
    GameObject* second = Crate(c.second, c.kinematic);
    Physics::SpreadReport r = Physics::SpreadOverlapping({first, second});
    EXPECT_EQ(r.overlapping, 0);
    EXPECT_EQ(first->transform()->position(), Vector3(0, 0, 0));
    EXPECT_EQ(second->transform()->position(), c.second);
    world->DestroyImmediate(first);
    world->DestroyImmediate(second);
  }
}

}  // namespace
}  // namespace nk::test
