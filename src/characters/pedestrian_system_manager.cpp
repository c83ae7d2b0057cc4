// PedestrianSystemManager: the day and night pools, the spawn points and the automatic spawns.
#include "characters/pedestrian_system_manager.h"

#include "characters/waypoint.h"
#include "core/day_night_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace nk {

namespace {
RandomStream& PedestrianDraw() { return Random::Stream(PedestrianSystemManager::STREAM); }

GameObject* PickTemplate(const std::vector<Ref<GameObject>>& pool) {
  std::vector<GameObject*> live;
  for (const auto& t : pool)
    if (t) live.push_back(t.Get());
  if (live.empty()) return nullptr;
  return live[static_cast<size_t>(PedestrianDraw().Range(0, static_cast<int>(live.size())))];
}
}  // namespace

void PedestrianSystemManager::Reflect(TypeBuilder<PedestrianSystemManager>& t) {
  t.Default("spawnType", &PedestrianSystemManager::spawnType);
  t.Default("timeDelayMin", &PedestrianSystemManager::timeDelayMin);
  t.Default("timeDelayMax", &PedestrianSystemManager::timeDelayMax);
  t.Default("time", &PedestrianSystemManager::time);
  t.Field("waypoint", &PedestrianSystemManager::waypoint);
  t.Field("pedestrians", &PedestrianSystemManager::pedestrians);
  t.Field("pedestrianSiangOnly", &PedestrianSystemManager::pedestrianSiangOnly);
  t.Default("pedestrianSiang", &PedestrianSystemManager::pedestrianSiang);
  t.Default("maxSpawnLimit", &PedestrianSystemManager::maxSpawnLimit);
  t.Default("curPedestiansSpawned", &PedestrianSystemManager::curPedestiansSpawned);
  t.Default("waypointObjects", &PedestrianSystemManager::waypointObjects);
  t.Default("spawnPointWaypoints", &PedestrianSystemManager::spawnPointWaypoints);
  t.Field("PedestrianParent", &PedestrianSystemManager::PedestrianParent);
  t.Method("InstantiateAutoPedestrian", &PedestrianSystemManager::InstantiateAutoPedestrian);
}
NK_REGISTER_COMPONENT(PedestrianSystemManager)

float PedestrianSystemManager::DrawDelay() const { return PedestrianDraw().Range(timeDelayMin, timeDelayMax); }

void PedestrianSystemManager::Start() {
  time = DrawDelay();
  // A system whose data lists no waypoints walks the ones under its waypoint parent.
  if (waypointObjects.empty())
    for (Waypoint* w : GetWaypoints()) waypointObjects.emplace_back(w->gameObject());
  spawnPointWaypoints.clear();
  for (const auto& go : waypointObjects) {
    Waypoint* w = go ? go->GetComponent<Waypoint>() : nullptr;
    if (w && w->isSpawnPoint) spawnPointWaypoints.push_back(go);
  }
  pedestrianSiang = pedestrians;
  pedestrianSiang.insert(pedestrianSiang.end(), pedestrianSiangOnly.begin(), pedestrianSiangOnly.end());
}

void PedestrianSystemManager::Update() {
  if (spawnType != SpawnType::AUTO) return;
  time -= Time::deltaTime();
  if (time > 0) return;
  time = DrawDelay();
  InstantiateAutoPedestrian();
}

GameObject* PedestrianSystemManager::Get_Pedestrian() {
  DayNightManager* clock = DayNightManager::SceneClock();
  bool night = clock && clock->IsNight();
  return PickTemplate(night ? pedestrians : pedestrianSiang);
}

void PedestrianSystemManager::InstantiateAutoPedestrian() {
  std::vector<Waypoint*> spawns;
  for (const auto& go : spawnPointWaypoints)
    if (Waypoint* w = go ? go->GetComponent<Waypoint>() : nullptr) spawns.push_back(w);
  if (spawns.empty()) return;
  spawns[static_cast<size_t>(PedestrianDraw().Range(0, static_cast<int>(spawns.size())))]->Instatiate_Pedestrian();
}

void PedestrianSystemManager::DespawnOne() { --curPedestiansSpawned; }

std::vector<Waypoint*> PedestrianSystemManager::GetWaypoints() const {
  std::vector<Waypoint*> out;
  if (!waypoint) return out;
  for (Transform* child : waypoint->transform()->children())
    if (auto* w = child->gameObject()->GetComponent<Waypoint>()) out.push_back(w);
  return out;
}

}  // namespace nk
