// PedestrianSystemManager: one street's pedestrian system — its waypoints, the templates of the
// people who walk it by day and by night, how many may be about at once, and (for AUTO) the
// timer that sends a new one off from a random spawn point.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

class Waypoint;

enum class SpawnType { SPAWNER = 0, AUTO = 1 };
NK_DESCRIBE_ENUM(SpawnType, SPAWNER, AUTO)

class PedestrianSystemManager : public Component {
  NK_COMPONENT(PedestrianSystemManager)
 public:
  // The random stream of every draw of the pedestrians (templates, spawn points, delays).
  static constexpr const char* STREAM = "pedestrians";

  SpawnType spawnType = SpawnType::SPAWNER;
  float timeDelayMin = 3, timeDelayMax = 5;
  float time = 0;                                // seconds to the next automatic spawn
  Ref<GameObject> waypoint;                      // the waypoints' parent (authoring)
  std::vector<Ref<GameObject>> pedestrians;      // by day and by night
  std::vector<Ref<GameObject>> pedestrianSiangOnly;  // by day only
  std::vector<Ref<GameObject>> pedestrianSiang;  // the day pool, built at start
  int maxSpawnLimit = 3;
  int curPedestiansSpawned = 0;
  std::vector<Ref<GameObject>> waypointObjects;
  std::vector<Ref<GameObject>> spawnPointWaypoints;  // built at start
  Ref<Transform> PedestrianParent;

  // A template for now: by day from the day pool, at night from `pedestrians`; null when the
  // pool is empty.
  GameObject* Get_Pedestrian();
  bool CanSpawnPedi() const { return curPedestiansSpawned < maxSpawnLimit; }
  // A random spawn point creates a pedestrian (nothing without spawn points).
  void InstantiateAutoPedestrian();
  // One pedestrian fewer.
  void DespawnOne();

  // The waypoints under `waypoint`, in child order.
  std::vector<Waypoint*> GetWaypoints() const;

  void Start() override;
  void Update() override;
  static void Reflect(TypeBuilder<PedestrianSystemManager>& t);

 private:
  float DrawDelay() const;
};

}  // namespace nk
