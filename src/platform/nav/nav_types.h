// Plain data of the navigation module: build settings, source boxes, query results.
#pragma once
#include <vector>

#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

// How the navmesh is built and how the crowd runs. Change before NavigationWorld::Build().
struct NavSettings {
  static constexpr std::string_view StaticTypeName() { return "NavSettings"; }
  // The walkers the mesh is made for: the mesh keeps this far from walls and carved boxes.
  float agentRadius = 0.3f;
  float agentHeight = 1.8f;
  float agentMaxClimb = 0.35f;
  float agentMaxSlope = 45.0f;  // degrees
  // Voxel size of the build; finer cells follow furniture better and build slower.
  float cellSize = 0.1f;
  float cellHeight = 0.05f;
  // Tile edge in cells; a carve rebuilds only the tiles it touches.
  int tileSize = 64;
  int maxObstacles = 512;
  int maxAgents = 128;
  float maxAgentRadius = 1.0f;
  // How far an agent being enabled or warped may be from the mesh and still be placed on it.
  float placementDistance = 2.0f;
  // How far a destination may be from the mesh, horizontally and vertically.
  float destinationSearchDistance = 3.0f;
  // Tile rebuilds spent on obstacle changes per frame; the rest wait for the next frame.
  int maxTileRebuildsPerFrame = 32;

  static void Reflect(TypeBuilder<NavSettings>& t);
};

// An oriented box the navmesh is built from. Walkable boxes give floors on their tops;
// the others only block (walls, fixed furniture).
struct NavBox {
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0.5f, 0.5f, 0.5f};
  Quaternion rotation{1, 0, 0, 0};
  bool walkable = true;
};

struct NavMeshHit {
  Vector3 position{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  bool hit = false;
};

enum class NavMeshPathStatus { PathComplete, PathPartial, PathInvalid };
NK_DESCRIBE_ENUM(NavMeshPathStatus, PathComplete, PathPartial, PathInvalid)

struct NavMeshPath {
  std::vector<Vector3> corners;
  NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
  void Clear() {
    corners.clear();
    status = NavMeshPathStatus::PathInvalid;
  }
  // Length along the corners.
  float Length() const;
};

}  // namespace nk
