// MobileBalancingManager: the phone build's balancing — slower people, fewer pedestrians.
#pragma once
#include "platform/core/component.h"

namespace nk {

class MobileBalancingManager : public Component {
  NK_COMPONENT(MobileBalancingManager)
 public:
  // How much slower children, customers and bombers move (percent).
  float NPC_SpeedReductionPercent = 30;
  // The most pedestrians each pedestrian system keeps; handed out once the pedestrians exist.
  int mobileMaxSpawnLimit = 2;

  // `speed` lowered by NPC_SpeedReductionPercent percent.
  float ReduceSpeed(float speed) const { return speed - speed * NPC_SpeedReductionPercent / 100.0f; }

  static void Reflect(TypeBuilder<MobileBalancingManager>& t);
};

}  // namespace nk
