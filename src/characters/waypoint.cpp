// Waypoint: creating pedestrians at a route's point and handing them the next one.
#include "characters/waypoint.h"

#include "characters/pedestrian.h"
#include "characters/pedestrian_system_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"

namespace nk {

void Waypoint::Reflect(TypeBuilder<Waypoint>& t) {
  t.Field("manager", &Waypoint::manager);
  t.Field("nextWaypoint", &Waypoint::nextWaypoint);
  t.Default("IsTeleport", &Waypoint::IsTeleport);
  t.Default("isSpawnPoint", &Waypoint::isSpawnPoint);
  t.Method("Instatiate_Pedestrian", &Waypoint::Instatiate_Pedestrian);
  t.Method("DespawnPedi", &Waypoint::DespawnPedi);
}
NK_REGISTER_COMPONENT(Waypoint)

void Waypoint::Instatiate_Pedestrian() {
  PedestrianSystemManager* m = manager.Get();
  if (!m || !m->CanSpawnPedi()) return;
  GameObject* templ = m->Get_Pedestrian();
  if (!templ) return;
  GameObject* go = gameObject()->world()->Instantiate(templ, transform()->position(), transform()->rotation(),
                                                      m->PedestrianParent.Get());
  if (!go) return;
  go->SetLayer(Layers::NameToLayer(Pedestrian::LAYER));
  if (auto* p = go->GetComponent<Pedestrian>()) p->target = GetNextWaypoint(go->transform());
  ++m->curPedestiansSpawned;
}

Transform* Waypoint::GetNextWaypoint(Transform* pedestrian) {
  Waypoint* next = nextWaypoint.Get();
  if (!next) return nullptr;
  if (IsTeleport && pedestrian) pedestrian->SetPosition(next->transform()->position());
  return next->transform();
}

void Waypoint::DespawnPedi() {
  if (PedestrianSystemManager* m = manager.Get()) m->DespawnOne();
}

}  // namespace nk
