// Carving obstacles: switched on and off, moved, turned, many at once.
#include "nav_fixture.h"

namespace nk::test {
namespace {

using ObstacleTest = NavTest;

TEST_F(ObstacleTest, CarvesWhileEnabledAndActive) {
  BuildFloor();
  NavMeshObstacle* table = Obstacle({2, 0, 2}, {1.2f, 0.8f, 0.8f});
  EXPECT_TRUE(Walkable({2, 0, 2}));  // takes effect in the navigation phase
  Frames(1);
  EXPECT_TRUE(table->isCarved());
  EXPECT_FALSE(Walkable({2, 0, 2}));
  EXPECT_FALSE(Walkable({2.6f + 0.2f, 0, 2}));  // within the agent radius of its side
  EXPECT_TRUE(Walkable({2.6f + 0.45f, 0, 2}));

  // Picked up: the component is switched off and the floor is free again.
  table->SetEnabled(false);
  Frames(1);
  EXPECT_TRUE(Walkable({2, 0, 2}));
  EXPECT_FALSE(table->isCarved());

  table->SetEnabled(true);
  Frames(1);
  EXPECT_FALSE(Walkable({2, 0, 2}));

  // Its object switched off does the same.
  table->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(Walkable({2, 0, 2}));
  table->gameObject()->SetActive(true);
  Frames(1);
  EXPECT_FALSE(Walkable({2, 0, 2}));

  // Not carving: the mesh is left alone.
  table->carving = false;
  Frames(1);
  EXPECT_TRUE(Walkable({2, 0, 2}));

  // Destroyed: gone with its object.
  table->carving = true;
  Frames(1);
  EXPECT_FALSE(Walkable({2, 0, 2}));
  Destroy(table->gameObject());
  Frames(2);
  EXPECT_TRUE(Walkable({2, 0, 2}));
  EXPECT_TRUE(nav().obstaclesUpToDate());
}

TEST_F(ObstacleTest, MovedObstacleCarvesAtItsNewPlace) {
  BuildFloor();
  NavMeshObstacle* chair = Obstacle({-3, 0, 0}, {0.6f, 1.0f, 0.6f}, 0, "Chair");
  Frames(1);
  ASSERT_FALSE(Walkable({-3, 0, 0}));

  // Nudges below the move threshold keep the old carve and cost no rebuild.
  const int64_t rebuilds = nav().tileRebuildCount();
  chair->transform()->SetPosition({-3.05f, 0, 0});
  Frames(3);
  EXPECT_EQ(nav().tileRebuildCount(), rebuilds);

  chair->transform()->SetPosition({4, 0, -4});
  Frames(1);
  EXPECT_TRUE(Walkable({-3, 0, 0}));
  EXPECT_FALSE(Walkable({4, 0, -4}));

  // The threshold counts from where it was carved, so small steps add up.
  for (int i = 1; i <= 5; ++i) {
    chair->transform()->SetPosition({4 + 0.05f * static_cast<float>(i), 0, -4});
    Frames(1);
  }
  EXPECT_FALSE(Walkable({4.25f, 0, -4}));
  EXPECT_GT(nav().tileRebuildCount(), rebuilds);
}

TEST_F(ObstacleTest, TurnedAndTippedObstaclesCarveTheirFootprint) {
  BuildFloor();
  // A long bench turned 90°: it now runs along z.
  NavMeshObstacle* bench = Obstacle({0, 0, 0}, {3, 0.5f, 0.4f}, 90, "Bench");
  Frames(1);
  EXPECT_FALSE(Walkable({0, 0, 1.2f}));
  EXPECT_TRUE(Walkable({1.2f, 0, 0}));

  // Turning it back re-carves.
  bench->transform()->SetEulerAngles({0, 0, 0});
  Frames(1);
  EXPECT_TRUE(Walkable({0, 0, 1.2f}));
  EXPECT_FALSE(Walkable({1.2f, 0, 0}));

  // Turned 45°, a long box runs along (1, 0, -1): the same turn as a static box.
  NavMeshObstacle* shelf = Obstacle({5, 0, 5}, {3, 1, 0.4f}, 45, "Shelf");
  Frames(1);
  const Vector3 along = glm::normalize(Vector3(1, 0, -1));
  const Vector3 across = glm::normalize(Vector3(1, 0, 1));
  EXPECT_FALSE(Walkable(Vector3(5, 0, 5) + along * 1.2f));
  EXPECT_TRUE(Walkable(Vector3(5, 0, 5) + across * 1.2f));
  shelf->SetEnabled(false);

  // Knocked over onto its side (tilted 90° about z), it still blocks where it lies.
  NavMeshObstacle* chair = Obstacle({-4, 0.3f, 4}, {0.5f, 1.2f, 0.5f}, 0, "Chair");
  chair->center = {0, 0, 0};
  chair->transform()->SetEulerAngles({0, 0, 90});
  Frames(1);
  EXPECT_FALSE(Walkable({-4.5f, 0, 4}));
  EXPECT_FALSE(Walkable({-3.5f, 0, 4}));
}

TEST_F(ObstacleTest, ManyChangesAtOnceAllReachTheMesh) {
  // More requests than the tile cache takes per update, and more tiles than it rebuilds per
  // batch: they are queued and all land.
  nav().settings().maxTileRebuildsPerFrame = 4;
  BuildFloor();
  std::vector<NavMeshObstacle*> stools;
  for (int i = 0; i < 100; ++i) {
    float x = -9 + static_cast<float>(i % 10) * 2.0f;
    float z = -9 + static_cast<float>(i / 10) * 2.0f;
    stools.push_back(Obstacle({x, 0, z}, {0.4f, 0.5f, 0.4f}, 0, "Stool"));
  }
  Frames(1);
  EXPECT_FALSE(nav().obstaclesUpToDate());
  ASSERT_TRUE(world->RunUntil(600, [&] { return nav().obstaclesUpToDate(); }));
  for (NavMeshObstacle* s : stools) EXPECT_FALSE(Walkable(s->transform()->position())) << s->transform()->position().x;

  for (NavMeshObstacle* s : stools) s->SetEnabled(false);
  EXPECT_FALSE(nav().obstaclesUpToDate());
  ASSERT_TRUE(world->RunUntil(600, [&] { return nav().obstaclesUpToDate(); }));
  for (NavMeshObstacle* s : stools) EXPECT_TRUE(Walkable(s->transform()->position()));
}

TEST_F(ObstacleTest, ObstaclesPresentAtBuildAreCarvedByIt) {
  NavMeshObstacle* table = Obstacle({1, 0, 1}, {1, 0.8f, 1});
  BuildFloor();
  EXPECT_FALSE(Walkable({1, 0, 1}));
  EXPECT_TRUE(table->isCarved());
  // A rebuild keeps them.
  BuildFloor();
  EXPECT_FALSE(Walkable({1, 0, 1}));
}

TEST_F(ObstacleTest, TooManyObstaclesWarnOnceAndTheRestStillCarve) {
  nav().settings().maxObstacles = 4;
  BuildFloor();
  for (int i = 0; i < 6; ++i) Obstacle({-8 + 3.0f * static_cast<float>(i), 0, 0}, {0.5f, 0.5f, 0.5f});
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Warning, "too many carving obstacles"), 1);
  EXPECT_FALSE(Walkable({-8, 0, 0}));
}

}  // namespace
}  // namespace nk::test
