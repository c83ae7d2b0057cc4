// GuruNPCScript: the teacher who comes to drag a schoolboy customer away.
#pragma once
#include "characters/special_npc_parent_script.h"

namespace nk {

class AudioSource;

class GuruNPCScript : public SpecialNPCParentScript {
  NK_COMPONENT(GuruNPCScript)
 public:
  static void Reflect(TypeBuilder<GuruNPCScript>& t);

  Ref<AudioSource> _audio;
  bool isChasing = false;

  void Awake() override;
  void Update() override;

 private:
  void Catch(Transform* schoolboy);
};

}  // namespace nk
