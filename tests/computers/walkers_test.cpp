// People walking through the café do not push a registered set's parts out of it, not even
// through the player standing in their way; the player's own body still kicks a chair.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/special_npc_parent_script.h"
#include "platform/core/layers.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/rigidbody.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class WalkersTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(31));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    // Out of the way, by the back wall.
    fpc->transform()->SetPosition({-5, 0, 9});
  }

  // A person from one of the spawner's templates, moved by hand rather than by its agent and
  // script, as its agent moves it: the transform each frame, the kinematic body following.
  GameObject* Person(const std::vector<Ref<GameObject>>& templates, const Vector3& at) {
    GameObject* t = templates.empty() ? nullptr : templates.front().Get();
    EXPECT_NE(t, nullptr);
    if (!t) return nullptr;
    GameObject* p = world->Instantiate(t, at, math::Identity());
    if (auto* agent = p->GetComponent<NavMeshAgent>()) agent->SetEnabled(false);
    if (auto* script = p->GetComponent<SpecialNPCParentScript>()) script->SetEnabled(false);
    return p;
  }
  // Walks `who` in a straight line at `speed` m/s.
  void WalkLine(GameObject* who, const Vector3& from, const Vector3& to, float speed) {
    const float length = glm::length(to - from);
    const int frames = static_cast<int>(length / speed * 60);
    for (int i = 0; i <= frames; ++i) {
      who->transform()->SetPosition(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
      Frames(1);
    }
  }
  static std::vector<Vector3> Places(const Pc& p) {
    std::vector<Vector3> out;
    for (const Ref<GameObject>* part : {&p.table, &p.chair, &p.monitor, &p.keyboard, &p.tower, &p.mouse})
      out.push_back((*part)->transform()->position());
    return out;
  }
  static void ExpectInPlace(const Pc& p, const std::vector<Vector3>& before) {
    EXPECT_TRUE(p.set->IsMade);
    std::vector<Vector3> now = Places(p);
    const char* names[] = {"table", "chair", "monitor", "keyboard", "tower", "mouse"};
    for (size_t i = 0; i < now.size(); ++i) EXPECT_LT(glm::length(now[i] - before[i]), 0.02f) << names[i];
  }
};

// Each kind of walker, at its own pace, straight through the chair and along the table's
// front edge (where the keyboard and mouse lie) and through the table itself.
TEST_F(WalkersTest, PeopleWalkingThroughASetLeaveItsPartsWhereTheyAre) {
  gm->SetIsWarnetOpen(false);  // no customers of the café's own
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  ASSERT_NE(spawner, nullptr);
  struct Case {
    const char* who;
    const std::vector<Ref<GameObject>>* templates;
    bool runaway;
    float speed;
  };
  const Case cases[] = {{"a customer", &spawner->customerTemplate, false, 1.6f},
                        {"a customer running off", &spawner->customerTemplate, true, 3.5f},
                        {"a child", &spawner->bocahTemplate, false, 2.0f},
                        {"the teacher", &spawner->guruTemplate, false, 1.8f}};
  const Vector3 places[] = {{-2.5f, 0, 3}, {2.5f, 0, 3}, {-2.5f, 0, 7}, {2.5f, 0, 7}};
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.who);
    const float x = places[i].x, z = places[i].z;
    Pc pc = BuildPc(places[i]);
    Frames(60);
    std::vector<Vector3> before = Places(pc);
    GameObject* walker = Person(*c.templates, {x - 2, 0, z - 0.6f});
    ASSERT_NE(walker, nullptr);
    if (c.runaway) {
      // What running away does to a customer, so the punch can reach it.
      walker->SetLayer(Layers::NameToLayer("InteractableNPC"));
      walker->SetTag("CustomerKabur");
    }
    // Through the chair, along the table's front edge, through the table.
    for (float dz : {-0.6f, -0.25f, 0.0f}) {
      WalkLine(walker, {x - 2, 0, z + dz}, {x + 2, 0, z + dz}, c.speed);
      walker->transform()->SetPosition({x - 2, 0, z + dz});
      Frames(1);
    }
    Frames(60);
    ExpectInPlace(pc, before);
    Destroy(walker);
  }
}

// A customer who walks into the player standing against a set's chair goes through the
// player: the player is not shoved into the set.
TEST_F(WalkersTest, AWalkerDoesNotShoveThePlayerIntoASet) {
  gm->SetIsWarnetOpen(false);
  Pc pc = BuildPc({0, 0, 5});
  // Just beside the chair (whose seat is 0.46 m wide at x = 0).
  fpc->transform()->SetPosition({-0.55f, 0, 4.4f});
  Frames(60);
  std::vector<Vector3> before = Places(pc);
  const Vector3 feet = Feet();
  GameObject* walker = Person(gm->customerSpawner->customerTemplate, {-2.5f, 0, 4.4f});
  ASSERT_NE(walker, nullptr);
  WalkLine(walker, {-2.5f, 0, 4.4f}, {-0.3f, 0, 4.4f}, 1.6f);
  WalkLine(walker, {-0.3f, 0, 4.4f}, {-2.5f, 0, 4.4f}, 1.6f);
  Frames(60);
  EXPECT_LT(glm::length(Feet() - feet), 0.02f) << "the player was shoved";
  ExpectInPlace(pc, before);
}

// The player's own body still kicks: walking into the chair of a customer who waits for the
// operator sends the customer away without pay.
TEST_F(WalkersTest, ThePlayerWalkingIntoTheChairStillKicksIt) {
  Pc pc = BuildPc({0, 0, 5});
  ASSERT_TRUE(world->RunUntil(60 * 60, [&] { return pc.set->State() == PCState::WaitBilling; }));
  CustomerNPCScript* customer = pc.set->customer.Get();
  ASSERT_NE(customer, nullptr);
  fpc->transform()->SetPosition({-2, 0, 4.4f});
  Frames(2);
  EXPECT_TRUE(WalkTowards([&] { return pc.chair->transform()->position(); }, 0.2f, 3, true) ||
              pc.set->State() != PCState::WaitBilling);
  Frames(10);
  EXPECT_NE(pc.set->State(), PCState::WaitBilling);
  EXPECT_FALSE(pc.set->customer);
  EXPECT_EQ(customer->state, CustomerState::Exit);
}

}  // namespace
}  // namespace nk::test
