// LTAnimationData: one tween preset edited as data — move, rotate, scale or fade to a value,
// with delay, duration, ease and an optional return to the value the object had before.
#pragma once
#include <functional>
#include <string_view>

#include "platform/core/ease.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"
#include "ui/animation_types.h"
#include "platform/core/ease.h"
#include "platform/core/reflect.h"

namespace nk {

class GameObject;

struct LTAnimationData {
  static constexpr std::string_view StaticTypeName() { return "LTAnimationData"; }

  AnimationType AnimationTypeEnum = AnimationType::None;
  ValueUsed ValueFromUsedEnum = ValueUsed::Object;
  Vector3 ValueFrom{0, 0, 0};
  ValueUsed ValueToUsedEnum = ValueUsed::Object;
  bool IsAddValueFrom = false;  // the target is added to the object's current value
  Vector3 ValueTo{0, 0, 0};
  bool ChangeBackToOrigValue = false;
  float StartDelay = 0;  // seconds
  float Duration = 0;    // seconds
  bool IgnoreTimeScale = false;
  Ease Easing = Ease::Linear;

  // A deep copy that callers may change freely (every field is a value).
  LTAnimationData CopyData() const { return *this; }
  // Forward to LTAnimationController.
  void Animate(GameObject* gameObj, bool cancelObj = false, bool cancelCallOnComplete = false) const;
  void AnimateWithEvents(GameObject* gameObj, std::function<void()> OnIntialize,
                         std::function<void()> OnStartAnimating, std::function<void()> OnDoneAnimating) const;

  static void Reflect(TypeBuilder<LTAnimationData>& t);
};

}  // namespace nk
