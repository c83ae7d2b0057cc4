// The players' café booted as the game boots it, with the random incidents off, and the
// navigation questions its layout has to answer.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/nav/navigation_world.h"
#include "support/cafe_world.h"

namespace nk::test {

// Where sets stand in the main room: three rows of eight tables with an aisle down the
// middle from the door; each chair stands 0.6 m towards the door.
inline std::vector<Vector3> MainRoomSetSpots() {
  std::vector<Vector3> out;
  for (float z : {4.6f, 7.1f, 9.6f})
    for (float x : {-6.0f, -4.5f, -3.0f, -1.5f, 1.5f, 3.0f, 4.5f, 6.0f}) out.push_back({x, 0, z});
  return out;
}

// The same in the extension once its wall is gone: two rows of six.
inline std::vector<Vector3> ExtensionSetSpots() {
  std::vector<Vector3> out;
  for (float z : {14.8f, 17.2f})
    for (float x : {-6.5f, -5.0f, -3.5f, -2.0f, -0.5f, 1.0f}) out.push_back({x, 0, z});
  return out;
}

class WarnetTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(20251223, BootOptions{.scene = "Warnet"}));
    ASSERT_TRUE(Nav().isBuilt());
  }

  NavigationWorld& Nav() { return world->Service<NavigationWorld>(); }
  // The object at a scene path; fails the test when it is missing.
  GameObject* At(const std::string& path) {
    GameObject* go = world->FindByPath(path);
    EXPECT_NE(go, nullptr) << path;
    return go;
  }
  Vector3 PositionOf(const std::string& path) {
    GameObject* go = At(path);
    return go ? go->transform()->position() : Vector3{0, -100, 0};
  }
  // How far, along the floor, a walker planning from `from` to `to` ends up from `to`
  // (infinite when no plan is found at all).
  float Shortfall(const Vector3& from, const Vector3& to) {
    NavMeshPath path;
    if (!Nav().CalculatePath(from, to, &path) || path.corners.empty()) return INFINITY;
    Vector3 end = path.corners.back();
    return std::hypot(end.x - to.x, end.z - to.z);
  }
  // Lets the carving of newly placed or removed furniture and walls reach the navmesh.
  void SettleNavigation() {
    EXPECT_TRUE(world->RunUntil(120, [&] { return Nav().obstaclesUpToDate(); }));
    Frames(2);
  }

  const std::vector<std::string> spawns{"SpawnPoints/SpawnLeft", "SpawnPoints/SpawnRight"};
};

}  // namespace nk::test
