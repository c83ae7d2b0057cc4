// Field table of the phone build's balancing.
#include "core/mobile_balancing_manager.h"

namespace nk {

void MobileBalancingManager::Reflect(TypeBuilder<MobileBalancingManager>& t) {
  t.Default("NPC_SpeedReductionPercent", &MobileBalancingManager::NPC_SpeedReductionPercent);
  t.Default("mobileMaxSpawnLimit", &MobileBalancingManager::mobileMaxSpawnLimit);
}

NK_REGISTER_COMPONENT(MobileBalancingManager)

}  // namespace nk
