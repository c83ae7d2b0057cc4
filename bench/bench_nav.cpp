// Navigation costs: building a café-sized navmesh, a crowd update with 50 walking agents, and
// re-carving a moved table.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/navigation_world.h"

namespace nk {
namespace {

constexpr float FRAME = 1.0f / 60.0f;

NavBox Solid(Vector3 center, Vector3 size, float yaw = 0, bool walkable = false) {
  NavBox b;
  b.center = center;
  b.halfExtents = size * 0.5f;
  b.rotation = math::Euler(0, yaw, 0);
  b.walkable = walkable;
  return b;
}

// A 20 m × 20 m floor, its four walls, a counter, and 36 desks and cabinets in rows.
std::vector<NavBox> CafeBoxes() {
  std::vector<NavBox> boxes;
  boxes.push_back(Solid({0, -0.1f, 0}, {20, 0.2f, 20}, 0, true));
  boxes.push_back(Solid({0, 1.5f, 10}, {20, 3, 0.2f}));
  boxes.push_back(Solid({0, 1.5f, -10}, {20, 3, 0.2f}));
  boxes.push_back(Solid({10, 1.5f, 0}, {0.2f, 3, 20}));
  boxes.push_back(Solid({-10, 1.5f, 0}, {0.2f, 3, 20}));
  boxes.push_back(Solid({-7, 0.5f, 8}, {4, 1, 0.8f}));
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 9; ++col)
      boxes.push_back(Solid({-8.0f + 2.0f * static_cast<float>(col), 0.4f, -6.0f + 3.5f * static_cast<float>(row)},
                            {1.2f, 0.8f, 0.7f}, (row % 2) ? 0.0f : 15.0f));
  return boxes;
}

void BM_NavMeshBuildCafe(benchmark::State& state) {
  World world;
  NavigationWorld& nav = world.Service<NavigationWorld>();
  const std::vector<NavBox> boxes = CafeBoxes();
  for (auto _ : state) benchmark::DoNotOptimize(nav.BuildFromBoxes(boxes));
  state.SetLabel(std::to_string(boxes.size()) + " boxes");
}
BENCHMARK(BM_NavMeshBuildCafe)->Unit(benchmark::kMillisecond);

void BM_CrowdUpdate50Agents(benchmark::State& state) {
  World world;
  NavigationWorld& nav = world.Service<NavigationWorld>();
  nav.BuildFromBoxes(CafeBoxes());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Walker");
    go->transform()->SetPosition({-9.0f + 0.36f * static_cast<float>(i), 0, (i % 2) ? -8.5f : 8.5f});
    auto* a = go->AddComponent<NavMeshAgent>();
    a->avoidancePriority = (i * 37) % 100;
    agents.push_back(a);
  }
  // Walkers go to and fro between the two ends of the room through the rows of desks.
  auto keepWalking = [&] {
    for (size_t i = 0; i < agents.size(); ++i) {
      NavMeshAgent* a = agents[i];
      if (a->hasPath() || a->pathPending()) continue;
      const float z = a->transform()->position().z > 0 ? -8.5f : 8.5f;
      a->SetDestination({-9.0f + 0.36f * static_cast<float>(i), 0, z});
    }
  };
  for (int i = 0; i < 120; ++i) {
    keepWalking();
    nav.NavigationPhase(FRAME);
  }
  int64_t walking = 0, frames = 0;
  for (auto _ : state) {
    keepWalking();
    nav.NavigationPhase(FRAME);
    walking += nav.walkingAgentCount();
    ++frames;
  }
  state.counters["walking"] = static_cast<double>(walking) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_CrowdUpdate50Agents)->Unit(benchmark::kMicrosecond);

// Every agent follows a target that moves each frame (a guard after a running schoolboy), so
// every agent plans again every frame.
void BM_CrowdUpdate50Chasers(benchmark::State& state) {
  World world;
  NavigationWorld& nav = world.Service<NavigationWorld>();
  nav.BuildFromBoxes(CafeBoxes());
  std::vector<NavMeshAgent*> agents;
  for (int i = 0; i < 50; ++i) {
    GameObject* go = GameObject::Create("Chaser");
    go->transform()->SetPosition({-9.0f + 0.36f * static_cast<float>(i), 0, -8.5f});
    agents.push_back(go->AddComponent<NavMeshAgent>());
  }
  float t = 0;
  for (auto _ : state) {
    t += FRAME;
    for (size_t i = 0; i < agents.size(); ++i) {
      const float phase = t * 0.5f + static_cast<float>(i) * 0.13f;
      agents[i]->SetDestination({7.0f * std::sin(phase), 0, 7.0f * std::cos(phase * 0.7f)});
    }
    nav.NavigationPhase(FRAME);
  }
}
BENCHMARK(BM_CrowdUpdate50Chasers)->Unit(benchmark::kMicrosecond);

void BM_RecarveMovedTable(benchmark::State& state) {
  World world;
  NavigationWorld& nav = world.Service<NavigationWorld>();
  nav.BuildFromBoxes(CafeBoxes());
  GameObject* table = GameObject::Create("Table");
  auto* o = table->AddComponent<NavMeshObstacle>();
  o->size = {1.6f, 0.8f, 0.8f};
  o->center = {0, 0.4f, 0};
  nav.NavigationPhase(FRAME);
  bool left = false;
  for (auto _ : state) {
    left = !left;
    table->transform()->SetPosition({left ? -1.0f : 1.0f, 0, 0});
    nav.NavigationPhase(FRAME);
  }
}
BENCHMARK(BM_RecarveMovedTable)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
