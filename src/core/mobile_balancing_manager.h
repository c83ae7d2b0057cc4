// MobileBalancingManager: the phone build's balancing — slower people, fewer pedestrians.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class PedestrianSystemManager;

class MobileBalancingManager : public Component {
  NK_COMPONENT(MobileBalancingManager)
 public:
  // How much slower children, customers and bombers move (percent).
  float NPC_SpeedReductionPercent = 30;
  // The street's pedestrian systems, and the most pedestrians each keeps (given to them at
  // the first frame).
  std::vector<Ref<PedestrianSystemManager>> pedestrianSystems;
  int mobileMaxSpawnLimit = 2;

  // `speed` lowered by NPC_SpeedReductionPercent percent.
  float ReduceSpeed(float speed) const { return speed - speed * NPC_SpeedReductionPercent / 100.0f; }

  void Start() override;
  static void Reflect(TypeBuilder<MobileBalancingManager>& t);
};

}  // namespace nk
