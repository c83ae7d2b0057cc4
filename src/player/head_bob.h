// HeadBob: bobs the walking view's camera node up and down while the player walks or sprints.
#pragma once
#include "platform/core/component.h"

namespace nk {

class CharacterController;
class FirstPersonInput;

class HeadBob : public Component {
  NK_COMPONENT(HeadBob)
 public:
  static void Reflect(TypeBuilder<HeadBob>& t);

  // Horizontal speed (per axis) above which the player counts as moving.
  static constexpr float MOVING_SPEED = 0.1f;

  float walkingBobbingSpeed = 14;
  float walkingBobbingAmount = 0.05f;
  float sprintBobbingSpeed = 18;
  float sprintBobbingAmount = 0.05f;
  Ref<CharacterController> controller;
  Ref<FirstPersonInput> input;
  float defaultPosY = 0;
  float timer = 0;
  // The player's setting: off, the node rests at its own height.
  bool bobbing = true;

  void SetBobbing(bool on) { bobbing = on; }

  void Start() override;
  void Update() override;
};

}  // namespace nk
