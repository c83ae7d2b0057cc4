// Navmesh build from boxes and the mesh queries.
#include "nav_fixture.h"

namespace nk::test {
namespace {

using NavMeshTest = NavTest;

TEST_F(NavMeshTest, FloorIsWalkableAndBlocksAreNot) {
  // A wall across part of the floor, and a turned cabinet.
  BuildFloor({Block({0, 1.5f, 3}, {8, 3, 0.2f}), Block({-5, 0.5f, -5}, {2, 1, 0.5f}, 45)});
  EXPECT_TRUE(nav().isBuilt());

  NavMeshHit hit;
  ASSERT_TRUE(nav().SamplePosition({2, 0.3f, -2}, 1.0f, &hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);
  EXPECT_NEAR(hit.position.x, 2.0f, 0.01f);
  EXPECT_TRUE(hit.hit);

  // Inside the wall: the nearest point keeps the agent radius off the wall's face.
  ASSERT_TRUE(nav().SamplePosition({0, 0, 3}, 1.5f, &hit));
  EXPECT_GE(std::abs(hit.position.z - 3.0f), 0.1f + 0.3f - 0.1f);
  EXPECT_FALSE(Walkable({0, 0, 3}));

  // The cabinet is turned 45°: its long axis runs along (1, 0, -1), so a point 0.8 m out along
  // that axis is inside it, and the same distance along the other diagonal is free.
  const Vector3 c(-5, 0, -5);
  const Vector3 along = glm::normalize(Vector3(1, 0, -1));
  const Vector3 across = glm::normalize(Vector3(1, 0, 1));
  EXPECT_FALSE(Walkable(c + along * 0.8f));
  EXPECT_TRUE(Walkable(c + across * 0.8f));

  // Far off the floor nothing is found.
  EXPECT_FALSE(nav().SamplePosition({40, 0, 40}, 2.0f, &hit));
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshTest, TopsOfBlocksAreNotIslands) {
  // A table-high block: with walkable off its top is no mesh an agent could snap to.
  BuildFloor({Block({0, 0.4f, 0}, {1.6f, 0.8f, 1.6f})});
  NavMeshHit hit;
  ASSERT_TRUE(nav().SamplePosition({0, 0.85f, 0}, 2.0f, &hit));
  EXPECT_NEAR(hit.position.y, 0.0f, 0.1f);

  NavBox top = Block({5, 0.4f, 5}, {1.6f, 0.8f, 1.6f});
  top.walkable = true;
  BuildFloor({top});
  ASSERT_TRUE(nav().SamplePosition({5, 0.85f, 5}, 0.5f, &hit));
  EXPECT_NEAR(hit.position.y, 0.8f, 0.1f);
}

TEST_F(NavMeshTest, PathsGoAroundWallsAndReportPartialWalks) {
  // A wall from x = -10 to 6 at z = 0: the way from south to north goes round its east end.
  BuildFloor({Block({-2, 1.5f, 0}, {16, 3, 0.3f})});
  NavMeshPath path;
  ASSERT_TRUE(nav().CalculatePath({-5, 0, -3}, {-5, 0, 3}, &path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
  ASSERT_GE(path.corners.size(), 3u);
  EXPECT_GT(path.Length(), 2 * 11.0f);
  bool roundTheEnd = false;
  for (const Vector3& c : path.corners) roundTheEnd |= c.x > 6.0f;
  EXPECT_TRUE(roundTheEnd);

  // An enclosed room cannot be reached: the walk stops outside it.
  BuildFloor({Block({5, 1, 5}, {3, 2, 0.2f}), Block({5, 1, 8}, {3, 2, 0.2f}), Block({3.5f, 1, 6.5f}, {0.2f, 2, 3}),
              Block({6.5f, 1, 6.5f}, {0.2f, 2, 3})});
  ASSERT_TRUE(nav().CalculatePath({-5, 0, -5}, {5, 0, 6.5f}, &path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);

  // Off the mesh there is no path at all.
  EXPECT_FALSE(nav().CalculatePath({-5, 0, -5}, {60, 0, 60}, &path));
  EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST_F(NavMeshTest, RaycastStopsAtTheEdgeOfTheMesh) {
  BuildFloor({Block({0, 1.5f, 0}, {0.3f, 3, 6})});
  NavMeshHit hit;
  EXPECT_TRUE(nav().Raycast({-4, 0, 0}, {4, 0, 0}, &hit));
  EXPECT_TRUE(hit.hit);
  EXPECT_NEAR(hit.position.x, -0.15f - 0.3f, 0.15f);
  EXPECT_FALSE(nav().Raycast({-4, 0, 5}, {4, 0, 5}, &hit));
  EXPECT_FALSE(hit.hit);
}

TEST_F(NavMeshTest, StaticFacadeUsesTheCurrentWorld) {
  BuildFloor();
  NavMeshHit hit;
  EXPECT_TRUE(NavMesh::SamplePosition({1, 0.2f, 1}, 1.0f, &hit));
  NavMeshPath path;
  EXPECT_TRUE(NavMesh::CalculatePath({-1, 0, -1}, {1, 0, 1}, &path));
  EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavMeshTest, QueriesWithoutAMeshFailSoftly) {
  NavMeshHit hit;
  NavMeshPath path;
  EXPECT_FALSE(nav().SamplePosition({0, 0, 0}, 5, &hit));
  EXPECT_FALSE(nav().CalculatePath({0, 0, 0}, {1, 0, 1}, &path));
  EXPECT_FALSE(nav().Raycast({0, 0, 0}, {1, 0, 1}, &hit));
  EXPECT_FALSE(nav().BuildFromBoxes({}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "navmesh build failed"), 1);
  EXPECT_FALSE(nav().Build());
  EXPECT_EQ(log.Count(LogLevel::Warning, "NavMeshStatic"), 1);
  Frames(2);  // stepping without a mesh is harmless
}

TEST_F(NavMeshTest, ClearTakesAgentsOffTheMesh) {
  BuildFloor();
  NavMeshAgent* a = Agent({0, 0, 0});
  EXPECT_TRUE(a->isOnNavMesh());
  nav().Clear();
  EXPECT_FALSE(nav().isBuilt());
  EXPECT_FALSE(a->isOnNavMesh());
  EXPECT_FALSE(a->SetDestination({1, 0, 1}));
  BuildFloor();
  EXPECT_TRUE(a->isOnNavMesh());
}

}  // namespace
}  // namespace nk::test
