// NPCManager: times the night-only visitors, the money-stealing sprite and the ghost.
#pragma once
#include "platform/core/component.h"

namespace nk {

class NPCManager : public Component {
  NK_COMPONENT(NPCManager)
 public:
  static void Reflect(TypeBuilder<NPCManager>& t);

  float tuyulSpawnDurSec = 0;
  float tuyulSpawnChance = 0;
  float tuyulNyolongAnimDur = 0;
  float tuyulNyolongAmountPercent = 0;
  float tuyulSpawnTimer = 0;
  float hantuSpawnDurSec = 0;
  float hantuSpawnChance = 0;
  float hantuIdleDur = 0;
  float hantuSpawnTimer = 0;

  // Only at night with the café open; by day or closed both timers stand still.
  void Update() override;
};

}  // namespace nk
