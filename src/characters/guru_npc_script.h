// GuruNPCScript: the teacher who comes to drag a schoolboy customer away.
#pragma once
#include "characters/special_npc_parent_script.h"

namespace nk {

class AudioSource;

class GuruNPCScript : public SpecialNPCParentScript {
  NK_COMPONENT(GuruNPCScript)
 public:
  Ref<AudioSource> _audio;
  bool isChasing = false;
};

}  // namespace nk
