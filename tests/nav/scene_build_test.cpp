// Building the navmesh from the scene: objects marked NavMeshStatic and their box colliders.
#include "nav_fixture.h"
#include "platform/nav/nav_mesh_static.h"
#include "platform/physics/box_collider.h"

namespace nk::test {
namespace {

using SceneBuildTest = NavTest;

BoxCollider* Box(GameObject* go, Vector3 center, Vector3 size) {
  auto* c = go->AddComponent<BoxCollider>();
  c->center = center;
  c->size = size;
  return c;
}

GameObject* Child(GameObject* parent, const char* name, Vector3 at) {
  GameObject* go = GameObject::Create(name, parent->transform());
  go->transform()->SetPosition(at);
  return go;
}

TEST_F(SceneBuildTest, ReadsSolidBoxCollidersOfMarkedObjects) {
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<NavMeshStatic>();
  Box(floor, {0, -0.1f, 0}, {20, 0.2f, 20});

  // A wall marked on its own, turned 90°: it runs along z at x = 3.
  GameObject* wall = Child(floor, "Wall", {3, 1.5f, 0});
  wall->transform()->SetEulerAngles({0, 90, 0});
  wall->AddComponent<NavMeshStatic>()->walkable = false;
  Box(wall, {0, 0, 0}, {8, 3, 0.2f});

  // A cupboard scaled up: its unit collider covers 2 m.
  GameObject* cupboard = Child(floor, "Cupboard", {-5, 1, 5});
  cupboard->transform()->SetLocalScale({2, 2, 2});
  cupboard->AddComponent<NavMeshStatic>()->walkable = false;
  Box(cupboard, {0, 0, 0}, {1, 1, 1});

  // None of these block: a trigger zone, a switched-off collider, an inactive object, and a
  // collider on an object that is not marked at all.
  Box(Child(floor, "Zone", {5, 0.5f, -5}), {0, 0, 0}, {3, 1, 3})->isTrigger = true;
  Box(Child(floor, "Off", {-5, 0.5f, -5}), {0, 0, 0}, {3, 1, 3})->SetEnabled(false);
  GameObject* stored = GameObject::Create("Stored");
  stored->transform()->SetPosition({6, 0.5f, 6});
  stored->AddComponent<NavMeshStatic>()->walkable = false;
  Box(stored, {0, 0, 0}, {3, 1, 3});
  stored->SetActive(false);
  GameObject* loose = GameObject::Create("Loose");
  loose->transform()->SetPosition({-6, 0.5f, 0});
  Box(loose, {0, 0, 0}, {3, 1, 3});

  ASSERT_TRUE(nav().Build());
  EXPECT_TRUE(Walkable({0, 0, 0}));
  EXPECT_FALSE(Walkable({3, 0, 3}));
  EXPECT_TRUE(Walkable({1, 0, 3}));
  EXPECT_FALSE(Walkable({-5.8f, 0, 5}));
  EXPECT_TRUE(Walkable({-6.6f, 0, 5}));
  EXPECT_TRUE(Walkable({5, 0, -5}));
  EXPECT_TRUE(Walkable({-5, 0, -5}));
  EXPECT_TRUE(Walkable({6, 0, 6}));
  EXPECT_TRUE(Walkable({-6, 0, 0}));

  // The wall's top is no island: a point above it finds the floor.
  NavMeshHit hit;
  ASSERT_TRUE(nav().SamplePosition({3, 3.2f, 0}, 4.0f, &hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
}

TEST_F(SceneBuildTest, AgentsOfTheLoadedSceneArePlacedByTheBuild) {
  GameObject* floor = GameObject::Create("Floor");
  floor->AddComponent<NavMeshStatic>();
  Box(floor, {0, -0.1f, 0}, {20, 0.2f, 20});
  NavMeshAgent* a = Agent({2, 0.4f, 2});
  EXPECT_FALSE(a->isOnNavMesh());
  ASSERT_TRUE(nav().Build());
  EXPECT_TRUE(a->isOnNavMesh());
  EXPECT_NEAR(a->transform()->position().y, 0.0f, 0.1f);
}

}  // namespace
}  // namespace nk::test
