// AnimEventScript: on the animated hands; passes the punch animation's timed events to the
// scene's player.
#pragma once
#include "platform/core/component.h"

namespace nk {

class PlayerScript;

class AnimEventScript : public Component {
  NK_COMPONENT(AnimEventScript)
 public:
  static void Reflect(TypeBuilder<AnimEventScript>& t);

  void PunchSwingSFX();
  void Hit();
  void ReadyToHit();

 private:
  PlayerScript* Player() const;
};

}  // namespace nk
