// BocahNPCScript: a child who comes by day to watch a playing customer, or in pairs to fight.
// For now only what the computer sets and the spawner need; the child's own behaviour (being
// hit and running off, the mother) comes with its own part of the game.
#pragma once
#include "characters/special_npc_parent_script.h"

namespace nk {

class BocahNPCScript : public SpecialNPCParentScript {
  NK_COMPONENT(BocahNPCScript)
 public:
  void Exit() override;
  void Kabur() override;
  // Starts fighting the other child.
  void Berantem(Transform* other);
};

}  // namespace nk
