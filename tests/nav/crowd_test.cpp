// Walkers among other walkers and along the mesh's edges: two meeting face to face get past
// each other wherever the way is wide enough for both, one on a corner of the mesh walks on,
// the distance an agent says is left is the walk it still has, and walkers keep out of bodies
// in their way (one standing at its post, the player standing or walking).
#include <algorithm>

#include "nav_fixture.h"

namespace nk::test {
namespace {

class CrowdTest : public NavTest {
 protected:
  bool Arrived(const NavMeshAgent* a, const Vector3& goal, float within) {
    return !a->hasPath() && !a->pathPending() && math::HorizontalDistance(a->transform()->position(), goal) < within;
  }
};

// Two walkers swap ends of a stretch, each asking for its goal every frame as the game's
// characters do. The layouts are those of the café's street: open ground, the pavement along
// a house front, and the pavement where a lamp post narrows it to a metre beside the front.
TEST_F(CrowdTest, WalkersMeetingFaceToFaceGetPastEachOther) {
  struct Layout {
    const char* name;
    std::vector<NavBox> boxes;
    float z;  // the line both walk along
  };
  const NavBox front = Block({0, 1, 0.6f}, {20, 2, 0.4f});  // its face at z = 0.4
  const Layout layouts[] = {
      {"open floor", {}, 0.0f},
      {"along a house front", {front}, -0.2f},
      {"past a lamp post", {front, Block({0, 1, -0.9f}, {0.2f, 2, 0.2f})}, -0.2f},
  };
  struct Pair {
    int priorityA, priorityB;
  } pairs[] = {{60, 90}, {50, 75}, {80, 80}, {99, 10}};
  for (const Layout& layout : layouts) {
    for (const Pair& pair : pairs) {
      SCOPED_TRACE(std::string(layout.name) + ", priorities " + std::to_string(pair.priorityA) + " and " +
                   std::to_string(pair.priorityB));
      nav().Clear();
      BuildFloor(layout.boxes);
      const Vector3 left(-6, 0, layout.z), right(6, 0, layout.z);
      NavMeshAgent* a = Agent(left, "A");
      NavMeshAgent* b = Agent(right, "B");
      a->avoidancePriority = pair.priorityA;
      b->avoidancePriority = pair.priorityB;
      a->speed = b->speed = 1.6f;
      const Vector3 goalA = right + Vector3(0, 0, 0.01f), goalB = left - Vector3(0, 0, 0.01f);
      bool both = world->RunUntil(20 * 60, [&] {
        a->SetDestination(goalA);
        b->SetDestination(goalB);
        return Arrived(a, goalA, 0.7f) && Arrived(b, goalB, 0.7f);
      });
      EXPECT_TRUE(both) << "A at " << a->transform()->position().x << " " << a->transform()->position().z << ", B at "
                        << b->transform()->position().x << " " << b->transform()->position().z;
      Destroy(a->gameObject());
      Destroy(b->gameObject());
      Frames(1);
    }
  }
}

// A zigzag of walls: the way on to the goal bends more often than the crowd looks ahead, and
// the distance left stays the length of the walk still to go, shrinking as the agent walks.
TEST_F(CrowdTest, TheDistanceLeftIsTheWalkStillToGo) {
  std::vector<NavBox> walls;
  for (int i = 0; i < 5; ++i) {
    const float x = -6.0f + 3.0f * static_cast<float>(i);
    const float z = i % 2 == 0 ? -2.0f : 2.0f;  // gaps at alternate ends
    walls.push_back(Block({x, 1, z}, {0.3f, 2, 16}));
  }
  BuildFloor(walls);
  NavMeshAgent* a = Agent({-8.5f, 0, 0});
  const Vector3 goal(8.5f, 0, 0);
  ASSERT_TRUE(a->SetDestination(goal));
  float last = 1e9f, worstShort = 0, worstRise = 0;
  int frames = 0;
  bool arrived = world->RunUntil(40 * 60, [&] {
    if (!a->hasPath()) return !a->pathPending() && math::HorizontalDistance(a->transform()->position(), goal) < 0.1f;
    NavMeshPath path;
    if (!nav().CalculatePath(a->transform()->position(), goal, &path)) return false;
    const float left = a->remainingDistance();
    worstShort = std::max(worstShort, path.Length() - left);
    worstRise = std::max(worstRise, left - last);
    last = left;
    ++frames;
    return false;
  });
  ASSERT_TRUE(arrived);
  EXPECT_GT(frames, 60);
  EXPECT_LT(worstShort, 0.3f) << "the distance left fell short of the walk";
  EXPECT_LT(worstRise, 0.1f) << "the distance left grew while the agent walked on";
}

// Getting up from a seat inside a carved chair: the nearest floor is a pocket walled in by the
// furniture beside it, the way out lies on the chair's other side. The walker stands up there.
TEST_F(CrowdTest, GettingUpIntoAWalledInPocketItStandsUpWhereTheWayLeads) {
  BuildFloor();
  Obstacle({0, 0, 0}, {0.4f, 0.9f, 0.4f}, 0, "Chair");     // carved to 0.5 either side
  Obstacle({0.6f, 0, 0.9f}, {1.8f, 0.8f, 0.2f}, 0, "North");  // the pocket east of the chair
  Obstacle({0.6f, 0, -0.9f}, {1.8f, 0.8f, 0.2f}, 0, "South");
  Obstacle({1.2f, 0, 0}, {0.2f, 0.8f, 1.6f}, 0, "East");
  Frames(2);
  const Vector3 seat(0.1f, 0, 0), goal(-5, 0, 0);
  NavMeshPath out;
  ASSERT_TRUE(nav().CalculatePath({0.65f, 0, 0}, goal, &out));
  ASSERT_EQ(out.status, NavMeshPathStatus::PathPartial) << "the pocket is open";
  NavMeshAgent* a = Agent(seat);
  a->SetEnabled(false);
  a->transform()->SetPosition(seat);
  a->SetEnabled(true);
  ASSERT_TRUE(a->isOnNavMesh());
  const bool there = world->RunUntil(10 * 60, [&] {
    a->SetDestination(goal);
    return Arrived(a, goal, 0.3f);
  });
  EXPECT_TRUE(there) << "at " << a->transform()->position().x << " " << a->transform()->position().z;
}

// A walker's way crosses a body: a guard who walked to his post and stands there, a body that
// does not walk by the crowd (the player) standing on the way or walking across it. The walker
// keeps out of it and still gets where it was going; the guard is not pushed off his post.
TEST_F(CrowdTest, WalkersGoRoundABodyInTheirWay) {
  enum class Body { GuardAtHisPost, StandingPlayer, PlayerWalkingAcross };
  struct Case {
    const char* what;
    Body body;
  } cases[] = {
      {"a guard at his post", Body::GuardAtHisPost},
      {"the player standing", Body::StandingPlayer},
      {"the player walking across", Body::PlayerWalkingAcross},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    nav().Clear();
    BuildFloor();
    GameObject* body = nullptr;
    Vector3 post(0, 0, 0);
    if (c.body == Body::GuardAtHisPost) {
      NavMeshAgent* guard = Agent({0, 0, -3}, "Guard");
      body = guard->gameObject();
      ASSERT_TRUE(world->RunUntil(10 * 60, [&] {
        guard->SetDestination({0, 0, 0});
        return Arrived(guard, {0, 0, 0}, 0.1f);
      }));
      post = guard->transform()->position();
    } else {
      body = GameObject::Create("Player");
      body->transform()->SetPosition(c.body == Body::StandingPlayer ? Vector3(0, 0, 0) : Vector3(0, 0, -3));
      auto* o = body->AddComponent<NavMeshObstacle>();
      o->carving = false;
      o->size = {0.6f, 1.8f, 0.6f};
      o->center = {0, 0.9f, 0};
    }
    NavMeshAgent* walker = Agent({-5, 0, 0}, "Walker");
    walker->speed = 1.6f;
    const Vector3 goal(5, 0, 0);
    float closest = 1e9f;
    const bool there = world->RunUntil(20 * 60, [&] {
      if (c.body == Body::PlayerWalkingAcross && body->transform()->position().z < 3)
        body->transform()->SetPosition(body->transform()->position() + Vector3(0, 0, 1.0f / 60));
      closest = std::min(closest, math::HorizontalDistance(walker->transform()->position(), body->transform()->position()));
      walker->SetDestination(goal);
      return Arrived(walker, goal, 0.3f);
    });
    EXPECT_TRUE(there) << "walker at " << walker->transform()->position().x << " " << walker->transform()->position().z;
    EXPECT_GT(closest, 0.9f * (0.3f + 0.3f)) << "the walker went through the body";
    if (c.body == Body::GuardAtHisPost) {
      EXPECT_LT(math::HorizontalDistance(body->transform()->position(), post), 0.01f);
      // Sent elsewhere, the standing guard walks again.
      NavMeshAgent* guard = body->GetComponent<NavMeshAgent>();
      EXPECT_TRUE(world->RunUntil(10 * 60, [&] {
        guard->SetDestination({0, 0, 4});
        return Arrived(guard, {0, 0, 4}, 0.1f);
      }));
    }
    Destroy(body);
    Destroy(walker->gameObject());
    Frames(1);
  }
}

// The player standing in a doorway too narrow to pass him: the walker waits on its side without
// walking into him, and goes through once he steps aside.
TEST_F(CrowdTest, ABodyInADoorwayMakesTheWalkerWait) {
  BuildFloor({Block({-5.7f, 1, 0}, {10, 2, 0.3f}), Block({5.7f, 1, 0}, {10, 2, 0.3f})});  // a doorway 1.4 m wide
  GameObject* player = GameObject::Create("Player");
  auto* o = player->AddComponent<NavMeshObstacle>();
  o->carving = false;
  o->size = {0.6f, 1.8f, 0.6f};
  o->center = {0, 0.9f, 0};
  NavMeshAgent* walker = Agent({0, 0, -4}, "Walker");
  walker->speed = 1.6f;
  const Vector3 goal(0, 0, 4);
  float closest = 1e9f, furthest = -1e9f;
  world->RunUntil(6 * 60, [&] {
    closest = std::min(closest, math::HorizontalDistance(walker->transform()->position(), player->transform()->position()));
    furthest = std::max(furthest, walker->transform()->position().z);
    walker->SetDestination(goal);
    return false;
  });
  EXPECT_GT(closest, 0.9f * (0.3f + 0.3f)) << "the walker walked into the player";
  EXPECT_LT(furthest, 0.0f) << "it got past him";
  player->transform()->SetPosition({3, 0, -2});  // steps aside
  EXPECT_TRUE(world->RunUntil(10 * 60, [&] {
    walker->SetDestination(goal);
    return Arrived(walker, goal, 0.3f);
  }));
}

}  // namespace
}  // namespace nk::test
