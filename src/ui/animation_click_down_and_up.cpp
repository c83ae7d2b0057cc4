// Press and release presets on the primary pointer button.
#include "ui/animation_click_down_and_up.h"

#include "platform/core/game_object.h"
#include "ui/lt_animation_controller.h"

namespace nk {

void AnimationClickDownAndUp::Reflect(TypeBuilder<AnimationClickDownAndUp>& t) {
  t.Default("TargetObject", &AnimationClickDownAndUp::TargetObject);
  t.Default("AnimOnPointerDown", &AnimationClickDownAndUp::AnimOnPointerDown);
  t.Default("AnimOnPointerUp", &AnimationClickDownAndUp::AnimOnPointerUp);
  t.Method("ShrinkAndGrow", &AnimationClickDownAndUp::ShrinkAndGrow);
}

GameObject* AnimationClickDownAndUp::_targetObject() {
  if (!TargetObject) TargetObject = gameObject();
  return TargetObject.Get();
}

void AnimationClickDownAndUp::ShrinkAndGrow() {
  auto press = [](float scale) {
    LTAnimationData d;
    d.AnimationTypeEnum = AnimationType::Scale;
    d.ValueToUsedEnum = ValueUsed::Custom;
    d.ValueTo = {scale, scale, scale};
    d.Duration = SHRINK_DURATION;
    d.Easing = Ease::OutSine;
    return d;
  };
  AnimOnPointerDown = press(SHRINK_SCALE);
  AnimOnPointerUp = press(1);
}

void AnimationClickDownAndUp::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  LTAnimationController::Animate(_targetObject(), &AnimOnPointerDown, true, false);
}

void AnimationClickDownAndUp::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  LTAnimationController::Animate(_targetObject(), &AnimOnPointerUp, true, false);
}

NK_REGISTER_COMPONENT(AnimationClickDownAndUp)

}  // namespace nk
