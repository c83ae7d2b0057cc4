// Fixture for the navigation tests: a world with a café-sized floor and helpers for agents
// and obstacles.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/navigation_world.h"
#include "support/test_world.h"

namespace nk::test {

class NavTest : public WorldTest {
 protected:
  NavigationWorld& nav() { return world->Service<NavigationWorld>(); }

  // A 20 m × 20 m floor, top at y = 0, centred on the origin.
  static NavBox Floor(float size = 20.0f) {
    NavBox b;
    b.center = {0, -0.1f, 0};
    b.halfExtents = {size * 0.5f, 0.1f, size * 0.5f};
    return b;
  }
  static NavBox Block(Vector3 center, Vector3 size, float yawDegrees = 0) {
    NavBox b;
    b.center = center;
    b.halfExtents = size * 0.5f;
    b.rotation = math::Euler(0, yawDegrees, 0);
    b.walkable = false;
    return b;
  }
  void BuildFloor(std::vector<NavBox> extra = {}) {
    extra.insert(extra.begin(), Floor());
    ASSERT_TRUE(nav().BuildFromBoxes(extra));
  }

  NavMeshAgent* Agent(Vector3 at, const char* name = "Walker") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    return go->AddComponent<NavMeshAgent>();
  }
  // A table-like carving box standing on the floor.
  NavMeshObstacle* Obstacle(Vector3 at, Vector3 size, float yawDegrees = 0, const char* name = "Table") {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->transform()->SetEulerAngles({0, yawDegrees, 0});
    auto* o = go->AddComponent<NavMeshObstacle>();
    o->size = size;
    o->center = {0, size.y * 0.5f, 0};
    return o;
  }

  // Whether a point on the floor is walkable: the mesh is there within a few centimetres.
  bool Walkable(Vector3 p) {
    NavMeshHit hit;
    return nav().SamplePosition(p, 0.5f, &hit) && math::HorizontalDistance(hit.position, p) < 0.05f;
  }
  // Steps until every agent's horizontal distance to its goal is below `within`.
  bool RunUntilArrived(const std::vector<NavMeshAgent*>& agents, const std::vector<Vector3>& goals, float within,
                       float seconds) {
    return world->RunUntil(static_cast<int>(seconds * 60), [&] {
      for (size_t i = 0; i < agents.size(); ++i)
        if (math::HorizontalDistance(agents[i]->transform()->position(), goals[i]) >= within) return false;
      return true;
    });
  }
};

}  // namespace nk::test
