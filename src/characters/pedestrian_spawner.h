// PedestrianSpawner: a trigger volume around the area where pedestrians should be seen (around
// the player). Waypoints coming into it create pedestrians; pedestrians leaving it vanish and,
// a second later, a new one starts at a waypoint still inside.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class PedestrianSystemManager;
class Waypoint;

class PedestrianSpawner : public Component {
  NK_COMPONENT(PedestrianSpawner)
 public:
  bool instantiatePediOnEnter = true;
  bool destroyPediOnExit = true;
  bool afterKillSpawnPedi = true;
  Ref<PedestrianSystemManager> pediSystemManager;
  std::vector<Ref<Waypoint>> inTriggerWaypoints;

  // A random waypoint inside the volume creates a pedestrian; nothing when none is inside.
  void InstantiatePediOnRandomInTriggerWaypoint();

  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  static void Reflect(TypeBuilder<PedestrianSpawner>& t);
};

}  // namespace nk
