// Where a children's fight is held and what the PCs show meanwhile: the two fighters step away
// from the table to floor where their bodies touch no furniture (behind the chair, else beside
// the table, else where they stood), and every PC's screen goes dark while the café waits.
#include "set_fixture.h"

namespace nk::test {
namespace {

class FightTest : public SetTest {
 protected:
  // Two children watching at the set, who start fighting a second later.
  std::pair<BocahNPCScript*, BocahNPCScript*> Fight(ComputerSetScript* set) {
    BocahNPCScript* f1 = Child(set, set->bocahPos1.Get());
    BocahNPCScript* f2 = Child(set, set->bocahPos2.Get());
    // At their points, as walkers that arrived.
    f1->transform()->SetPosition(set->bocahPos1->position());
    f2->transform()->SetPosition(set->bocahPos2->position());
    set->bocah1 = f1;
    set->bocah2 = f2;
    Seconds(1.1f);
    EXPECT_TRUE(gm->IsLagiBerantem());
    return {f1, f2};
  }
  GameObject* Wall(const Vector3& at, const Vector3& size) {
    GameObject* w = GameObject::Create("Wall");
    w->SetLayer(Layers::NameToLayer("Wall"));
    w->transform()->SetPosition(at);
    w->AddComponent<BoxCollider>()->size = size;
    return w;
  }
  // How far the point lies outside the table's box on the floor (negative inside).
  static float OutsideTable(const SetParts& s, const Vector3& p) {
    Vector3 local = s.table->transform()->InverseTransformPoint(p);
    float dx = std::fabs(local.x) - 0.6f, dz = std::fabs(local.z) - 0.35f;
    return std::max(dx, dz);
  }
};

TEST_F(FightTest, FightersStepToFloorClearOfTheFurniture) {
  struct Case {
    const char* where;
    std::vector<std::pair<Vector3, Vector3>> walls;  // centre, size
    // Where the fighters end up, in the chair's terms.
    enum { BehindTheChair, BesideTheTable, WhereTheyStood } expect;
  } cases[] = {
      {"open floor", {}, Case::BehindTheChair},
      {"a wall close behind the chair", {{{0, 1, -1.6f}, {8, 2, 0.4f}}}, Case::BesideTheTable},
      {"walled in behind and at both sides",
       {{{0, 1, -1.6f}, {8, 2, 0.4f}}, {{-1.05f, 1, 0}, {0.3f, 2, 3}}, {{1.05f, 1, 0}, {0.3f, 2, 3}}},
       Case::WhereTheyStood},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    if (gm->IsLagiBerantem()) gm->SelesaiBerantem();
    Vector3 at{x, 0, 0};
    x += 6;  // the test floor reaches 20 m either way
    std::vector<GameObject*> walls;
    for (const auto& [centre, size] : c.walls) walls.push_back(Wall(at + centre, size));
    SetParts s = BuildSet(at);
    Playing(s.set);
    Vector3 stood1 = s.set->bocahPos1->position(), stood2 = s.set->bocahPos2->position();
    auto [f1, f2] = Fight(s.set);
    Vector3 p1 = f1->transform()->position(), p2 = f2->transform()->position();
    float chairZ = s.chair->transform()->position().z;
    switch (c.expect) {
      case Case::BehindTheChair:
        EXPECT_LT(p1.z, chairZ - 0.5f);
        EXPECT_LT(p2.z, chairZ - 0.5f);
        break;
      case Case::BesideTheTable:
        EXPECT_GT(std::fabs(p1.x - at.x), 1.0f);
        EXPECT_NEAR(p1.x, p2.x, 1e-3f) << "both on one side";
        break;
      case Case::WhereTheyStood:
        EXPECT_NEAR(glm::distance(p1, stood1), 0, 1e-3f);
        EXPECT_NEAR(glm::distance(p2, stood2), 0, 1e-3f);
        break;
    }
    if (c.expect != Case::WhereTheyStood) {
      // A body of about 0.3 m either way, fists included, stays off the table.
      EXPECT_GT(OutsideTable(s, p1), 0.3f);
      EXPECT_GT(OutsideTable(s, p2), 0.3f);
      EXPECT_NEAR(glm::distance(p1, p2), 0.85f, 1e-3f) << "close enough to trade blows";
    }
    // They face each other.
    EXPECT_GT(glm::dot(f1->transform()->forward(), glm::normalize(p2 - p1)), 0.99f);
    EXPECT_GT(glm::dot(f2->transform()->forward(), glm::normalize(p1 - p2)), 0.99f);
    for (GameObject* w : walls) Destroy(w);
    s.set->SelesaiBerantem();
    Destroy(s.table);
    Destroy(s.chair);
    Frames(2);
  }
}

// A fight freezes every PC, and none of them goes on showing a game while nobody plays it.
TEST_F(FightTest, EveryScreenGoesDarkForTheFight) {
  SetParts a = BuildSet({0, 0, 0});
  SetParts b = BuildSet({3, 0, 0});
  Playing(a.set);
  Playing(b.set);
  for (SetParts* s : {&a, &b}) ASSERT_NE(Shown(s->monitor), textures[0]) << "a game plays";
  Fight(a.set);
  for (SetParts* s : {&a, &b}) {
    EXPECT_EQ(s->set->State(), PCState::Reserved);
    EXPECT_EQ(Shown(s->monitor), textures[0]) << "the screen is off while the café waits";
  }
  Seconds(6);
  for (SetParts* s : {&a, &b}) EXPECT_EQ(Shown(s->monitor), textures[0]);
  a.set->SelesaiBerantem();
  for (SetParts* s : {&a, &b}) EXPECT_EQ(Shown(s->monitor), textures[0]);
}

}  // namespace
}  // namespace nk::test
