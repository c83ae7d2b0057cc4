// Waypoint: one point of a pedestrian route. Routes are chains of waypoints that start and end
// at spawn points; a pedestrian heads for its waypoint's next one when it reaches it.
#pragma once
#include "platform/core/component.h"

namespace nk {

class PedestrianSystemManager;

class Waypoint : public Component {
  NK_COMPONENT(Waypoint)
 public:
  static constexpr const char* TAG = "Waypoint";

  Ref<PedestrianSystemManager> manager;
  Ref<Waypoint> nextWaypoint;  // empty: the route stops here
  // A pedestrian leaving this waypoint is put at the next one's place at once.
  bool IsTeleport = false;
  // Routes start and end here.
  bool isSpawnPoint = false;

  // A pedestrian of the manager's at this waypoint, while the manager has room for one.
  void Instatiate_Pedestrian();
  // The next waypoint's node for `pedestrian` leaving here (moved there when this one
  // teleports); empty at the end of a route.
  Transform* GetNextWaypoint(Transform* pedestrian);
  // One pedestrian of the manager's fewer.
  void DespawnPedi();

  static void Reflect(TypeBuilder<Waypoint>& t);
};

}  // namespace nk
