// Walkers in the players' café: from the pavement to the far end of the room and back out,
// over the navmesh the scene builds (lamp posts on the pavement, the door, the room's tiles).
#include <gtest/gtest.h>

#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class StreetWalkTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    BootOptions options;
    options.scene = "Warnet";
    ASSERT_NO_FATAL_FAILURE(BootCafe(5, options));
  }
  // Walks a lone agent there, asking every frame as the characters do; false when it did not
  // get within half a metre in time.
  bool Walk(const Vector3& from, const Vector3& to, float speed, float seconds, Vector3* stoppedAt) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition(from);
    auto* a = go->AddComponent<NavMeshAgent>();
    a->speed = speed;
    bool ok = world->RunUntil(static_cast<int>(seconds * 60), [&] {
      a->SetDestination(to);
      return math::HorizontalDistance(a->transform()->position(), to) < 0.5f;
    });
    *stoppedAt = a->transform()->position();
    Destroy(go);
    Frames(1);
    return ok;
  }
};

// The first way in lands the walker exactly on a corner of the mesh (where two of its tiles
// meet), with its steering pointing off the mesh from there: it must walk on all the same.
TEST_F(StreetWalkTest, WalkersGetFromThePavementToTheBackOfTheRoomAndOut) {
  struct Case {
    Vector3 from, to;
    float speed;
  } cases[] = {
      {{-10.5f, 0, -1.44999993f}, {7.05f, 0, 5.7f}, 1.4f},
      {{-22, 0, -1}, {-7, 0, 11}, 1.6f},
      {{22, 0, -1}, {7, 0, 11}, 1.6f},
      {{7.05f, 0, 5.7f}, {-22, 0, -1}, 3.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from.x) + " " + std::to_string(c.from.z) + " to " + std::to_string(c.to.x) + " " +
                 std::to_string(c.to.z));
    NavMeshPath way;
    ASSERT_TRUE(NavMesh::CalculatePath(c.from, c.to, &way));
    ASSERT_EQ(way.status, NavMeshPathStatus::PathComplete);
    Vector3 at;
    EXPECT_TRUE(Walk(c.from, c.to, c.speed, 1.3f * way.Length() / c.speed + 3, &at))
        << "stopped at " << at.x << " " << at.z << " on a way of " << way.Length() << " m";
  }
}

}  // namespace
}  // namespace nk::test
