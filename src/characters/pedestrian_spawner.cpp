// PedestrianSpawner: waypoints entering and leaving the visible area, pedestrians leaving it.
#include "characters/pedestrian_spawner.h"

#include <algorithm>

#include "characters/pedestrian.h"
#include "characters/pedestrian_system_manager.h"
#include "characters/waypoint.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"

namespace nk {

void PedestrianSpawner::Reflect(TypeBuilder<PedestrianSpawner>& t) {
  t.Default("instantiatePediOnEnter", &PedestrianSpawner::instantiatePediOnEnter);
  t.Default("destroyPediOnExit", &PedestrianSpawner::destroyPediOnExit);
  t.Default("afterKillSpawnPedi", &PedestrianSpawner::afterKillSpawnPedi);
  t.Field("pediSystemManager", &PedestrianSpawner::pediSystemManager);
  t.Default("inTriggerWaypoints", &PedestrianSpawner::inTriggerWaypoints);
  t.Method("InstantiatePediOnRandomInTriggerWaypoint", &PedestrianSpawner::InstantiatePediOnRandomInTriggerWaypoint);
}
NK_REGISTER_COMPONENT(PedestrianSpawner)

void PedestrianSpawner::OnTriggerEnter(Collider* other) {
  if (!other || !other->gameObject()->CompareTag(Waypoint::TAG)) return;
  Waypoint* w = other->GetComponent<Waypoint>();
  if (!w) return;
  if (instantiatePediOnEnter) w->Instatiate_Pedestrian();
  inTriggerWaypoints.emplace_back(w);
}

void PedestrianSpawner::OnTriggerExit(Collider* other) {
  // A collider destroyed inside (a pedestrian at the end of its route) says nothing more.
  if (!other) return;
  GameObject* go = other->gameObject();
  if (go->CompareTag(Waypoint::TAG)) {
    Waypoint* w = other->GetComponent<Waypoint>();
    auto it = std::find_if(inTriggerWaypoints.begin(), inTriggerWaypoints.end(),
                           [&](const Ref<Waypoint>& r) { return r.Get() == w; });
    if (it != inTriggerWaypoints.end()) inTriggerWaypoints.erase(it);
    return;
  }
  if (!go->CompareTag(Pedestrian::TAG)) return;
  if (destroyPediOnExit)
    if (auto* p = go->GetComponent<Pedestrian>()) p->DestroyPedestrian(pediSystemManager.Get());
  if (afterKillSpawnPedi) {
    Ref<PedestrianSpawner> self(this);
    gameObject()->world()->tweens().DelayedCall(gameObject(), 1, [self] {
      if (self) self->InstantiatePediOnRandomInTriggerWaypoint();
    });
  }
}

void PedestrianSpawner::InstantiatePediOnRandomInTriggerWaypoint() {
  std::vector<Waypoint*> inside;
  for (const auto& r : inTriggerWaypoints)
    if (r) inside.push_back(r.Get());
  if (inside.empty()) return;
  inside[static_cast<size_t>(Random::Stream(PedestrianSystemManager::STREAM).Range(0, static_cast<int>(inside.size())))]
      ->Instatiate_Pedestrian();
}

}  // namespace nk
