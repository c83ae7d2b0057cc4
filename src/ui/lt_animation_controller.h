// LTAnimationController: plays tween presets on an object (anchored or local position, Euler
// rotation, scale, canvas-group or graphic alpha) and reports their phases to callbacks.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/persistent_call.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "ui/lt_animation_data.h"

namespace nk {

class GameObject;
class LTAnimationDataAsset;

class LTAnimationController {
 public:
  using Callback = std::function<void()>;

  // Nothing for a missing object or a None preset; a warning for a missing preset. With
  // cancelObj, every tween of the object is cancelled first. Returns the tween's id, or -1.
  static int Animate(GameObject* obj, const LTAnimationData* LTData, bool cancelObj = false,
                     bool cancelCallOnComplete = false);
  // OnInitialize at once, OnStartAnimating after the start delay, OnDoneAnimating when the
  // animation has run its duration after that; the waits die with the object.
  static void AnimateWithEvents(GameObject* obj, const LTAnimationData* LTData, Callback OnInitialize,
                                Callback OnStartAnimating, Callback OnDoneAnimating);
  // The same with scene events; their persistent calls are copied, so the events need not
  // outlive the animation (code listeners belong on the callback form).
  static void AnimateWithEvents(GameObject* obj, const LTAnimationData* LTData, const UnityEvent& OnInitialize,
                                const UnityEvent& OnStartAnimating, const UnityEvent& OnDoneAnimating);
  // Several presets at once on one object; missing entries are skipped. OnDoneAnimtaing runs
  // after the longest delay plus duration.
  static void AnimateArrayWithEvents(GameObject* obj, const std::vector<Ref<LTAnimationDataAsset>>& LTDatas,
                                     Callback OnInitialize, Callback OnStartAnimating, Callback OnDoneAnimtaing);
  static void AnimateArrayWithEvents(GameObject* obj, const std::vector<LTAnimationData>& LTDatas,
                                     Callback OnInitialize, Callback OnStartAnimating, Callback OnDoneAnimtaing);

  // The target of a preset: its own value (Custom) or the object's current one (Object).
  static Vector3 ValueTo(GameObject* obj, const LTAnimationData& LTdata);
  // The object's current value; with isChangeObjectValue and a Custom start, the object is then
  // set to ValueFrom. Alpha reads as (alpha, 1, 1).
  static Vector3 ChangeObjValueFrom(GameObject* obj, const LTAnimationData& LTdata, bool isChangeObjectValue);
};

}  // namespace nk
