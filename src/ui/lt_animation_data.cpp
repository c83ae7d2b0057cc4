// The tween preset's field table and its shortcuts into the controller.
#include "ui/lt_animation_data.h"

#include <utility>

#include "ui/lt_animation_controller.h"

namespace nk {

void LTAnimationData::Reflect(TypeBuilder<LTAnimationData>& t) {
  t.Default("AnimationTypeEnum", &LTAnimationData::AnimationTypeEnum);
  t.Default("ValueFromUsedEnum", &LTAnimationData::ValueFromUsedEnum);
  t.Default("ValueFrom", &LTAnimationData::ValueFrom);
  t.Default("ValueToUsedEnum", &LTAnimationData::ValueToUsedEnum);
  t.Default("IsAddValueFrom", &LTAnimationData::IsAddValueFrom);
  t.Default("ValueTo", &LTAnimationData::ValueTo);
  t.Default("ChangeBackToOrigValue", &LTAnimationData::ChangeBackToOrigValue);
  t.Default("StartDelay", &LTAnimationData::StartDelay);
  t.Default("Duration", &LTAnimationData::Duration);
  t.Default("IgnoreTimeScale", &LTAnimationData::IgnoreTimeScale);
  t.Default("Easing", &LTAnimationData::Easing);
}

void LTAnimationData::Animate(GameObject* gameObj, bool cancelObj, bool cancelCallOnComplete) const {
  LTAnimationController::Animate(gameObj, this, cancelObj, cancelCallOnComplete);
}

void LTAnimationData::AnimateWithEvents(GameObject* gameObj, std::function<void()> OnIntialize,
                                        std::function<void()> OnStartAnimating,
                                        std::function<void()> OnDoneAnimating) const {
  LTAnimationController::AnimateWithEvents(gameObj, this, std::move(OnIntialize), std::move(OnStartAnimating),
                                           std::move(OnDoneAnimating));
}

}  // namespace nk
