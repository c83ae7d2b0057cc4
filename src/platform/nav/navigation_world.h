// NavigationWorld: the navmesh of the loaded scenes, its carving obstacles and the crowd of
// walking agents, stepped in the navigation phase of each frame.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/nav/nav_types.h"

namespace nk {

class NavMeshAgent;
class NavMeshObstacle;

class NavigationWorld : public WorldService {
 public:
  explicit NavigationWorld(World& world);
  ~NavigationWorld() override;
  NavigationWorld(const NavigationWorld&) = delete;
  NavigationWorld& operator=(const NavigationWorld&) = delete;

  // Settings take effect at the next build.
  NavSettings& settings();
  const NavSettings& settings() const;

  // Builds the mesh from the box colliders of the active objects marked NavMeshStatic in the
  // loaded scenes, then places every enabled agent and carves every enabled obstacle.
  // The scene loader calls it once a scene is in. False (with a warning) when nothing is marked.
  bool Build();
  // The same from explicit boxes.
  bool BuildFromBoxes(const std::vector<NavBox>& boxes);
  // Drops the mesh; agents go off it.
  void Clear();
  bool isBuilt() const;

  // Queries on the built mesh; false when there is none.
  bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit) const;
  bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path) const;
  // True when the straight walk from `from` to `to` leaves the mesh; hit is where.
  bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit) const;

  // Plans asked for by agents' SetDestination since the world began.
  int64_t pathRequestCount() const;
  int64_t tileRebuildCount() const;
  // Every obstacle change seen by the last navigation phase has reached the mesh.
  bool obstaclesUpToDate() const;
  bool IsCarved(const NavMeshObstacle* obstacle) const;
  // Agents walking in the crowd now (not those standing at their goals, nor idle ones).
  int walkingAgentCount() const;
  // Bodies the walkers steer round: arrived agents standing in the crowd, and enabled
  // non-carving obstacles on the mesh.
  int standingCount() const;

  void NavigationPhase(float dt) override;
  void OnWorldShutdown() override;

  // For NavMeshAgent and NavMeshObstacle.
  struct Impl;
  Impl& impl() { return *impl_; }
  void RegisterAgent(NavMeshAgent* agent);
  void UnregisterAgent(NavMeshAgent* agent);
  void RegisterObstacle(NavMeshObstacle* obstacle);
  void UnregisterObstacle(NavMeshObstacle* obstacle);

 private:
  // Non-carving obstacles into the crowd where their objects stand, out of it when gone.
  void HoldBodies(float dt);
  std::unique_ptr<Impl> impl_;
};

}  // namespace nk
