// AnimationClickDownAndUp: a press-and-release effect — one preset plays on pointer down, the
// other on pointer up (primary button only).
#pragma once
#include "platform/ui/event_handlers.h"
#include "ui/cancel_tweens_on_removal.h"
#include "ui/lt_animation_data.h"

namespace nk {

class AnimationClickDownAndUp : public CancelTweensOnRemoval, public IPointerDownHandler, public IPointerUpHandler {
  NK_COMPONENT(AnimationClickDownAndUp)
 public:
  static constexpr float SHRINK_SCALE = 0.75f;
  static constexpr float SHRINK_DURATION = 0.1f;

  Ref<GameObject> TargetObject;  // its own object when empty
  LTAnimationData AnimOnPointerDown;
  LTAnimationData AnimOnPointerUp;

  GameObject* _targetObject();
  // The standard press: down to 0.75 and back to 1 in 0.1 s each, easeOutSine.
  void ShrinkAndGrow();

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  static void Reflect(TypeBuilder<AnimationClickDownAndUp>& t);
};

}  // namespace nk
