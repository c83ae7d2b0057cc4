// Agents: walking round carved furniture, arrival, placement when switched on and off, plans.
#include <algorithm>

#include "nav_fixture.h"
#include "platform/core/time.h"

namespace nk::test {
namespace {

// Walks to `goal` the way the game's characters do: the destination set every frame while on
// the mesh, arrival by horizontal distance, then the agent off and the body put on the seat.
class Seeker : public Component {
  NK_COMPONENT(Seeker)
 public:
  Vector3 goal{0, 0, 0};
  float arriveWithin = 1.5f;
  bool sitOnArrival = true;
  bool arrived = false;
  void Update() override {
    if (arrived) return;
    auto* a = GetComponent<NavMeshAgent>();
    if (a->isOnNavMesh()) a->SetDestination(goal);
    if (math::HorizontalDistance(transform()->position(), goal) < arriveWithin) {
      arrived = true;
      if (sitOnArrival) {
        a->SetEnabled(false);
        transform()->SetPosition(goal);
      }
    }
  }
};

// Moves its object along a straight line at `velocity` (a schoolboy running out).
class Runner : public Component {
  NK_COMPONENT(Runner)
 public:
  Vector3 velocity{0, 0, 0};
  void Update() override { transform()->SetPosition(transform()->position() + velocity * Time::deltaTime()); }
};

// Heads for another object's position every frame, as the teacher follows his schoolboy.
class Chaser : public Component {
  NK_COMPONENT(Chaser)
 public:
  Ref<Transform> quarry;
  void Update() override {
    auto* a = GetComponent<NavMeshAgent>();
    if (quarry && a->isOnNavMesh()) a->SetDestination(quarry->position());
  }
};

class AgentTest : public NavTest {
 protected:
  Seeker* Seek(NavMeshAgent* a, Vector3 goal, float within = 1.5f, bool sit = true) {
    auto* s = a->gameObject()->AddComponent<Seeker>();
    s->goal = goal;
    s->arriveWithin = within;
    s->sitOnArrival = sit;
    return s;
  }
  static bool Inside(Vector3 p, Vector3 center, Vector3 half) {
    return std::abs(p.x - center.x) < half.x && std::abs(p.z - center.z) < half.z;
  }
};

TEST_F(AgentTest, WalksRoundACarvedTableToItsSeatAndGetsUpBesideIt) {
  BuildFloor();
  Obstacle({0, 0, 0}, {2.0f, 0.8f, 1.0f});                      // table
  Obstacle({0, 0, 0.85f}, {0.5f, 0.9f, 0.5f}, 0, "Chair");      // its chair, on the far side
  const Vector3 seat(0, 0, 0.85f);
  NavMeshAgent* a = Agent({0, 0, -5});
  Seeker* s = Seek(a, seat, 0.9f);
  bool crossedTable = false;
  ASSERT_TRUE(world->RunUntil(20 * 60, [&] {
    crossedTable |= a->enabled() && Inside(a->transform()->position(), {0, 0, 0}, {1.0f, 0, 0.5f});
    return s->arrived;
  }));
  EXPECT_FALSE(crossedTable);

  // Seated inside the carve with the agent off: the body stays exactly there.
  Frames(30);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_EQ(a->transform()->position(), seat);

  // Getting up: the agent comes back on the mesh beside the furniture, within reach.
  a->SetEnabled(true);
  EXPECT_TRUE(a->isOnNavMesh());
  const Vector3 up = a->transform()->position();
  EXPECT_TRUE(Walkable(up));
  EXPECT_LT(math::HorizontalDistance(up, seat), 2.0f);
  EXPECT_GT(math::HorizontalDistance(up, seat), 0.25f + 0.3f - 0.1f);
  EXPECT_TRUE(a->SetDestination({6, 0, 6}));
}

TEST_F(AgentTest, EnabledFarFromTheMeshStaysOffItUntilWarped) {
  BuildFloor();
  NavMeshAgent* a = Agent({0, 0, 0});
  a->SetEnabled(false);
  a->transform()->SetPosition({30, 5, 30});
  a->SetEnabled(true);
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  EXPECT_FALSE(a->Warp({40, 0, 40}));
  EXPECT_EQ(a->transform()->position(), Vector3(30, 5, 30));
  EXPECT_TRUE(a->Warp({3, 0.5f, 3}));
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.1f);
  EXPECT_TRUE(a->SetDestination({1, 0, 1}));
}

TEST_F(AgentTest, TheSameDestinationEveryFramePlansOnce) {
  BuildFloor();
  NavMeshAgent* a = Agent({-4, 0, 0});
  Seek(a, {4, 0, 0}, 0.0f, false);  // never "arrives": asks every frame
  Frames(30);
  EXPECT_EQ(a->pathRequestCount(), 1);
  EXPECT_TRUE(a->pathPending() || a->hasPath());
  // Arrived and still asked every frame: no new plan, and it stands outside the crowd.
  ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return !a->hasPath() && !a->pathPending(); }));
  Frames(60);
  EXPECT_EQ(a->pathRequestCount(), 1);
  EXPECT_EQ(nav().walkingAgentCount(), 0);
  EXPECT_EQ(nav().pathRequestCount(), 1);
  // A new destination is a new plan.
  a->GetComponent<Seeker>()->goal = {4, 0, 3};
  Frames(5);
  EXPECT_EQ(a->pathRequestCount(), 2);
}

// A chase asks for a new destination every frame; the walk is planned again only once the
// quarry has moved far enough to matter, and the chaser still catches up and comes to a stand
// beside it when it stops.
TEST_F(AgentTest, AChaseIsPlannedAgainOnlyForMovesThatMatterAndCatchesUp) {
  BuildFloor();
  GameObject* boy = GameObject::Create("Schoolboy");
  boy->transform()->SetPosition({-6, 0, 2});
  auto* run = boy->AddComponent<Runner>();
  run->velocity = {1.5f, 0, 0};
  NavMeshAgent* teacher = Agent({-8, 0, -2}, "Teacher");
  teacher->speed = 3.5f;
  teacher->gameObject()->AddComponent<Chaser>()->quarry = boy->transform();
  auto apart = [&] { return math::HorizontalDistance(teacher->transform()->position(), boy->transform()->position()); };
  constexpr int FRAMES = 147;
  Frames(FRAMES);
  EXPECT_GE(teacher->pathRequestCount(), 2) << "it follows the runner";
  EXPECT_LE(teacher->pathRequestCount(), FRAMES / 5) << "not a plan for every step of the runner";
  EXPECT_EQ(nav().pathRequestCount(), teacher->pathRequestCount());
  ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return apart() < 1.0f; })) << "caught up";
  run->velocity = {0, 0, 0};
  ASSERT_TRUE(world->RunUntil(5 * 60, [&] { return !teacher->hasPath() && !teacher->pathPending(); }));
  EXPECT_LT(apart(), 0.6f);
  const int64_t plans = teacher->pathRequestCount();
  Frames(60);
  EXPECT_EQ(teacher->pathRequestCount(), plans) << "a quarry standing still is not planned again";
}

TEST_F(AgentTest, ArrivedAgentStandsStillAtItsStoppingDistance) {
  BuildFloor();
  struct Case {
    float stoppingDistance;
  } cases[] = {{0.0f}, {2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stoppingDistance);
    NavMeshAgent* a = Agent({-6, 0, -2});
    a->stoppingDistance = c.stoppingDistance;
    const Vector3 goal(4, 0, -2);
    ASSERT_TRUE(a->SetDestination(goal));
    EXPECT_EQ(a->destination(), goal);
    ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return a->isOnNavMesh() && !a->hasPath() && !a->pathPending(); }));
    const Vector3 stop = a->transform()->position();
    EXPECT_NEAR(math::HorizontalDistance(stop, goal), c.stoppingDistance, 0.15f);
    EXPECT_LE(a->remainingDistance(), std::max(c.stoppingDistance, 0.05f) + 1e-3f);
    EXPECT_EQ(a->velocity(), Vector3(0));
    Frames(60);
    EXPECT_EQ(a->transform()->position(), stop);
    a->gameObject()->SetActive(false);
  }
}

TEST_F(AgentTest, SpeedStopsAndResetsTakeEffect) {
  BuildFloor();
  NavMeshAgent* a = Agent({-8, 0, 0});
  a->speed = 1.0f;
  a->acceleration = 100.0f;
  ASSERT_TRUE(a->SetDestination({8, 0, 0}));
  Seconds(1.0f);
  float x1 = a->transform()->position().x;
  EXPECT_NEAR(x1 + 8, 1.0f, 0.2f);

  a->speed = 3.0f;
  Seconds(1.0f);
  float x2 = a->transform()->position().x;
  EXPECT_NEAR(x2 - x1, 3.0f, 0.3f);

  a->isStopped = true;
  Seconds(0.5f);
  float x3 = a->transform()->position().x;
  Seconds(0.5f);
  EXPECT_NEAR(a->transform()->position().x, x3, 1e-3f);
  EXPECT_TRUE(a->hasPath());

  a->isStopped = false;
  Seconds(0.5f);
  EXPECT_GT(a->transform()->position().x, x3 + 0.5f);

  a->ResetPath();
  EXPECT_FALSE(a->hasPath());
  float x4 = a->transform()->position().x;
  Seconds(0.5f);
  EXPECT_EQ(a->transform()->position().x, x4);
  EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(AgentTest, TurnsTowardsWhereItWalksAtItsAngularSpeed) {
  BuildFloor();
  NavMeshAgent* a = Agent({-5, 0, 3});
  a->angularSpeed = 90.0f;
  ASSERT_TRUE(a->SetDestination({5, 0, 3}));  // due +x: yaw 90
  float last = a->transform()->eulerAngles().y;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    float now = a->transform()->eulerAngles().y;
    EXPECT_LE(std::abs(math::DeltaAngle(last, now)), 90.0f / 60.0f + 0.01f);
    last = now;
  }
  Seconds(1.5f);
  EXPECT_NEAR(a->transform()->eulerAngles().y, 90.0f, 2.0f);
  EXPECT_NEAR(glm::dot(a->transform()->forward(), Vector3(1, 0, 0)), 1.0f, 0.01f);
}

TEST_F(AgentTest, MovedByOthersItWalksOnFromThere) {
  BuildFloor();
  NavMeshAgent* a = Agent({-6, 0, -6});
  ASSERT_TRUE(a->SetDestination({6, 0, -6}));
  Seconds(0.5f);
  a->transform()->SetPosition({-6, 0, 6});  // a tween, a teleport
  Frames(1);
  EXPECT_LT(math::HorizontalDistance(a->transform()->position(), {-6, 0, 6}), 0.2f);
  ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return !a->hasPath() && !a->pathPending(); }));
  EXPECT_LT(math::HorizontalDistance(a->transform()->position(), {6, 0, -6}), 0.1f);
}

TEST_F(AgentTest, ReroutesRoundAnObstaclePutInItsWay) {
  BuildFloor();
  NavMeshAgent* a = Agent({-6, 0, 0});
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  Seconds(0.5f);
  Obstacle({0, 0, 0}, {0.4f, 1.0f, 6.0f}, 0, "Partition");
  bool through = false;
  ASSERT_TRUE(world->RunUntil(15 * 60, [&] {
    through |= Inside(a->transform()->position(), {0, 0, 0}, {0.2f, 0, 3.0f});
    return !a->hasPath() && !a->pathPending();
  }));
  EXPECT_FALSE(through);
  EXPECT_LT(math::HorizontalDistance(a->transform()->position(), {6, 0, 0}), 0.1f);
}

TEST_F(AgentTest, CopiesWalkOnTheirOwnAndDestroyedAgentsLeaveTheCrowd) {
  BuildFloor();
  GameObject* templ = world->CreateTemplate("Customer");
  templ->AddComponent<NavMeshAgent>();
  GameObject* c1 = world->Instantiate(templ, Vector3(-5, 0, -5), math::Identity());
  NavMeshAgent* a1 = c1->GetComponent<NavMeshAgent>();
  ASSERT_TRUE(a1->SetDestination({5, 0, -5}));
  Frames(10);
  GameObject* c2 = world->Instantiate(c1, Vector3(-5, 0, 5), math::Identity());
  NavMeshAgent* a2 = c2->GetComponent<NavMeshAgent>();
  EXPECT_TRUE(a2->isOnNavMesh());
  EXPECT_FALSE(a2->hasPath());
  ASSERT_TRUE(a2->SetDestination({5, 0, 5}));
  Frames(10);
  EXPECT_EQ(nav().walkingAgentCount(), 2);
  Destroy(c1);
  Frames(1);
  EXPECT_EQ(nav().walkingAgentCount(), 1);
  ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return !a2->hasPath() && !a2->pathPending(); }));
  EXPECT_LT(math::HorizontalDistance(a2->transform()->position(), {5, 0, 5}), 0.1f);
}

TEST_F(AgentTest, RebuildingTheMeshKeepsAgentsWalking) {
  BuildFloor();
  NavMeshAgent* a = Agent({-6, 0, 0});
  ASSERT_TRUE(a->SetDestination({6, 0, 0}));
  Seconds(1.0f);
  BuildFloor({Block({0, 1, 4}, {1, 2, 1})});
  EXPECT_TRUE(a->isOnNavMesh());
  ASSERT_TRUE(world->RunUntil(10 * 60, [&] { return !a->hasPath() && !a->pathPending(); }));
  EXPECT_LT(math::HorizontalDistance(a->transform()->position(), {6, 0, 0}), 0.1f);
  EXPECT_EQ(a->pathRequestCount(), 2);  // the rebuild planned it again
}

TEST_F(AgentTest, FiftyAgentsSharingOneGoalAllArrive) {
  // They cannot all stand on the point: each stops there or pressed against another close to
  // it, and none jams the rest.
  BuildFloor({Block({0, 1, 0}, {4, 2, 0.3f})});
  std::vector<NavMeshAgent*> agents;
  const Vector3 goal(0, 0, 6);
  for (int i = 0; i < 50; ++i) {
    Vector3 at(-8.0f + static_cast<float>(i % 10) * 1.6f, 0, -8.0f + static_cast<float>(i / 10) * 1.2f);
    NavMeshAgent* a = Agent(at);
    a->avoidancePriority = (i * 37) % 100;
    ASSERT_TRUE(a->SetDestination(goal));
    agents.push_back(a);
  }
  world->RunUntil(40 * 60, [&] {
    return std::none_of(agents.begin(), agents.end(), [](NavMeshAgent* a) { return a->hasPath() || a->pathPending(); });
  });
  int far = 0;
  for (NavMeshAgent* a : agents) far += math::HorizontalDistance(a->transform()->position(), goal) > 0.65f;
  EXPECT_EQ(far, 0);
  EXPECT_EQ(nav().walkingAgentCount(), 0);
}

TEST_F(AgentTest, FiftyCustomersReachTheirSeatsRoundCarvedTables) {
  // Five rows of tables, ten seats along each row's far side; everyone starts at the street.
  std::vector<NavMeshAgent*> agents;
  std::vector<Seeker*> seekers;
  for (int row = 0; row < 5; ++row) Obstacle({0, 0, -4.0f + 2.5f * static_cast<float>(row)}, {14, 0.8f, 0.8f});
  BuildFloor();
  for (int i = 0; i < 50; ++i) {
    const int row = i / 10;
    const Vector3 seat(-6.3f + 1.4f * static_cast<float>(i % 10), 0, -4.0f + 2.5f * static_cast<float>(row) + 0.75f);
    NavMeshAgent* a = Agent({-9.0f + 0.36f * static_cast<float>(i), 0, -9.0f + 0.6f * static_cast<float>(i % 3)});
    a->avoidancePriority = (i * 53) % 100;
    seekers.push_back(Seek(a, seat, 1.5f));
    agents.push_back(a);
  }
  world->RunUntil(45 * 60, [&] {
    return std::all_of(seekers.begin(), seekers.end(), [](Seeker* s) { return s->arrived; });
  });
  int seated = 0;
  for (Seeker* s : seekers) seated += s->arrived;
  EXPECT_EQ(seated, 50);
}

TEST_F(AgentTest, AFullCrowdMakesTheRestWaitAndSaysSoOnce) {
  nav().settings().maxAgents = 2;
  BuildFloor();
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 3; ++i) {
    agents.push_back(Agent({-5, 0, -3.0f + 3.0f * static_cast<float>(i)}));
    Seek(agents.back(), {5, 0, -3.0f + 3.0f * static_cast<float>(i)}, 0.0f, false);
  }
  Frames(30);
  EXPECT_EQ(nav().walkingAgentCount(), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "the crowd is full"), 1);
  EXPECT_LT(math::HorizontalDistance(agents[2]->transform()->position(), {-5, 0, 3}), 0.01f);
  // When one arrives and leaves the crowd, the third sets off.
  ASSERT_TRUE(world->RunUntil(20 * 60, [&] { return agents[2]->transform()->position().x > 4.9f; }));
}

TEST_F(AgentTest, LessImportantAgentsGiveWay) {
  BuildFloor();
  NavMeshAgent* boss = Agent({-6, 0, 0}, "Boss");
  NavMeshAgent* kid = Agent({6, 0, 0}, "Kid");
  boss->avoidancePriority = 0;
  kid->avoidancePriority = 99;
  ASSERT_TRUE(boss->SetDestination({6, 0, 0.01f}));
  ASSERT_TRUE(kid->SetDestination({-6, 0, -0.01f}));
  float bossSide = 0, kidSide = 0;
  world->RunUntil(8 * 60, [&] {
    bossSide = std::max(bossSide, std::abs(boss->transform()->position().z));
    kidSide = std::max(kidSide, std::abs(kid->transform()->position().z));
    return !boss->hasPath() && !kid->hasPath() && !boss->pathPending() && !kid->pathPending();
  });
  EXPECT_GT(kidSide, bossSide);
  EXPECT_GT(kidSide + bossSide, 0.4f);  // they passed each other rather than through
}

}  // namespace
}  // namespace nk::test
