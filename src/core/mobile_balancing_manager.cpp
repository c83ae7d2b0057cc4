// The phone build's balancing: its field table and the pedestrians' limit.
#include "core/mobile_balancing_manager.h"

#include "characters/pedestrian_system_manager.h"

namespace nk {

void MobileBalancingManager::Reflect(TypeBuilder<MobileBalancingManager>& t) {
  t.Default("NPC_SpeedReductionPercent", &MobileBalancingManager::NPC_SpeedReductionPercent);
  t.Default("pedestrianSystems", &MobileBalancingManager::pedestrianSystems);
  t.Default("mobileMaxSpawnLimit", &MobileBalancingManager::mobileMaxSpawnLimit);
}

void MobileBalancingManager::Start() {
  for (const auto& system : pedestrianSystems)
    if (PedestrianSystemManager* s = system.Get()) s->maxSpawnLimit = mobileMaxSpawnLimit;
}

NK_REGISTER_COMPONENT(MobileBalancingManager)

}  // namespace nk
