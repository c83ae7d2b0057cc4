// AnimatorStartFlags: switches animator bools on at a character's start — a pedestrian on the
// phone, a visitor waving — for characters whose own script never sets them.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class Animator;

class AnimatorStartFlags : public Component {
  NK_COMPONENT(AnimatorStartFlags)
 public:
  Ref<Animator> animator;           // the one on this object when empty
  std::vector<std::string> bools;   // set true at start

  void Start() override;
  static void Reflect(TypeBuilder<AnimatorStartFlags>& t);
};

}  // namespace nk
