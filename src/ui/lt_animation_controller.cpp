// Playing tween presets: current and target values per animation type, the start delay, the
// tween itself, the optional return to the earlier value, and phase callbacks.
#include "ui/lt_animation_controller.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/render/sprite_renderer.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_tween.h"
#include "ui/lt_animation_data_asset.h"

namespace nk {

namespace {

constexpr std::string_view TAG = "ui";
// The return to the earlier value waits this much longer than the animation.
constexpr float CHANGE_BACK_EXTRA = 0.1f;

TweenManager& TweensOf(GameObject* obj) { return obj->world()->tweens(); }

// Alpha sources in the order they are read: canvas group, UI graphic, sprite renderer.
bool ReadAlpha(GameObject* obj, float& alpha) {
  if (auto* cg = obj->GetComponent<CanvasGroup>()) {
    alpha = cg->alpha;
    return true;
  }
  if (auto* g = obj->GetComponent<Graphic>()) {
    alpha = g->color.a;
    return true;
  }
  if (auto* s = obj->GetComponent<SpriteRenderer>()) {
    alpha = s->color.a;
    return true;
  }
  return false;
}

Vector3 CurrentValue(GameObject* obj, AnimationType type) {
  switch (type) {
    case AnimationType::LocalMovement:
      if (auto* rt = obj->GetComponent<RectTransform>()) return {rt->anchoredPosition.x, rt->anchoredPosition.y, 0};
      return obj->transform()->localPosition();
    case AnimationType::LocalRotate: return obj->transform()->localEulerAngles();
    case AnimationType::Scale: return obj->transform()->localScale();
    case AnimationType::Alpha: {
      float a = 1;
      if (!ReadAlpha(obj, a)) return {1, 1, 1};
      return {a, 1, 1};
    }
    case AnimationType::None: break;
  }
  return {1, 1, 1};
}

void SetPosition(GameObject* obj, const Vector3& v) {
  if (auto* rt = obj->GetComponent<RectTransform>()) rt->anchoredPosition = {v.x, v.y};
  else obj->transform()->SetLocalPosition(v);
}

// Sets the values that change at once (all but alpha).
void SetValueNow(GameObject* obj, AnimationType type, const Vector3& v) {
  switch (type) {
    case AnimationType::LocalMovement: SetPosition(obj, v); break;
    case AnimationType::LocalRotate: obj->transform()->SetLocalEulerAngles(v); break;
    case AnimationType::Scale: obj->transform()->SetLocalScale(v); break;
    case AnimationType::Alpha:
    case AnimationType::None: break;
  }
}

// The preset's easing and time scale, and the given delay; returns the tween's id.
int Configure(Tween& t, const LTAnimationData& d, float delay) {
  return t.SetEase(d.Easing).SetIgnoreTimeScale(d.IgnoreTimeScale).SetDelay(delay).id();
}

// Alpha to `to` over `time`: the canvas group when there is one, else the object's graphics.
int TweenAlpha(GameObject* obj, float to, float time, const LTAnimationData& d, float delay) {
  if (auto* cg = obj->GetComponent<CanvasGroup>()) return Configure(UITween::Alpha(cg, to, time), d, delay);
  int id = -1;
  for (Graphic* g : obj->GetComponents<Graphic>()) id = Configure(UITween::Alpha(g, to, time), d, delay);
  return id;
}

// The return to the earlier value, Duration + 0.1 s after the tween starts.
void ScheduleChangeBack(GameObject* obj, const LTAnimationData& d, const Vector3& previous) {
  Ref<GameObject> target(obj);
  LTAnimationData data = d;
  Tween& t = TweensOf(obj).DelayedCall(obj, d.StartDelay + d.Duration + CHANGE_BACK_EXTRA, [target, data, previous] {
    GameObject* o = target.Get();
    if (!o) return;
    if (data.AnimationTypeEnum == AnimationType::Alpha) TweenAlpha(o, previous.x, data.Duration, data, 0);
    else SetValueNow(o, data.AnimationTypeEnum, previous);
  });
  t.SetIgnoreTimeScale(d.IgnoreTimeScale);
}

std::function<void()> Guarded(GameObject* obj, std::function<void()> fn) {
  if (!fn) return {};
  Ref<GameObject> target(obj);
  return [target, fn = std::move(fn)] {
    if (target) fn();
  };
}

std::function<void()> EventCaller(const UnityEvent& e) {
  if (e.ListenerCount() == 0) return {};
  auto copy = std::make_shared<UnityEvent>(e);
  return [copy] { copy->Invoke(); };
}

}  // namespace

Vector3 LTAnimationController::ValueTo(GameObject* obj, const LTAnimationData& LTdata) {
  if (!IsAlive(obj)) return {0, 0, 0};
  if (LTdata.ValueToUsedEnum == ValueUsed::Custom) return LTdata.ValueTo;
  switch (LTdata.AnimationTypeEnum) {
    case AnimationType::None:
      Log::Warning(TAG, "Animation VectorTo Somehow Reach Here!");
      return {1, 1, 1};
    case AnimationType::Alpha: {
      float a = 1;
      if (!ReadAlpha(obj, a)) {
        Log::Warning(TAG, "No available alpha in " + obj->name() + " to return.");
        return {1, 1, 1};
      }
      return {a, 1, 1};
    }
    default: return CurrentValue(obj, LTdata.AnimationTypeEnum);
  }
}

Vector3 LTAnimationController::ChangeObjValueFrom(GameObject* obj, const LTAnimationData& LTdata,
                                                  bool isChangeObjectValue) {
  if (!IsAlive(obj)) return {1, 1, 1};
  Vector3 before = CurrentValue(obj, LTdata.AnimationTypeEnum);
  if (!isChangeObjectValue || LTdata.ValueFromUsedEnum != ValueUsed::Custom) return before;
  if (LTdata.AnimationTypeEnum == AnimationType::Alpha) {
    if (auto* cg = obj->GetComponent<CanvasGroup>()) cg->alpha = LTdata.ValueFrom.x;
    else Log::Warning(TAG, "No available alpha in " + obj->name() + " to be change");
  } else {
    SetValueNow(obj, LTdata.AnimationTypeEnum, LTdata.ValueFrom);
  }
  return before;
}

int LTAnimationController::Animate(GameObject* obj, const LTAnimationData* LTData, bool cancelObj,
                                   bool cancelCallOnComplete) {
  if (!IsAlive(obj)) return -1;
  if (!LTData) {
    Log::Warning(TAG, "LTData is null!");
    return -1;
  }
  const LTAnimationData d = *LTData;  // callers may pass a temporary copy
  if (d.AnimationTypeEnum == AnimationType::None) return -1;
  TweenManager& tweens = TweensOf(obj);
  if (cancelObj) tweens.Cancel(obj, cancelCallOnComplete);

  Vector3 target = ValueTo(obj, d);
  if (d.IsAddValueFrom) target += CurrentValue(obj, d.AnimationTypeEnum);
  Vector3 previous = ChangeObjValueFrom(obj, d, true);

  // The start delay is the tween's own: it belongs to the object, so it dies with it, and the
  // start value is read when the delay ends.
  int id = -1;
  switch (d.AnimationTypeEnum) {
    case AnimationType::LocalMovement:
      if (auto* rt = obj->GetComponent<RectTransform>())
        id = Configure(UITween::MoveAnchored(rt, {target.x, target.y}, d.Duration), d, d.StartDelay);
      else
        id = Configure(tweens.MoveLocal(obj, target, d.Duration), d, d.StartDelay);
      break;
    case AnimationType::LocalRotate: {
      Transform* tr = obj->transform();
      id = Configure(tweens.Value(obj, d.ValueFrom, target, d.Duration, [tr](const Vector3& e) { tr->SetLocalEulerAngles(e); }),
                     d, d.StartDelay);
      break;
    }
    case AnimationType::Scale: id = Configure(tweens.Scale(obj, target, d.Duration), d, d.StartDelay); break;
    case AnimationType::Alpha: id = TweenAlpha(obj, target.x, d.Duration, d, d.StartDelay); break;
    case AnimationType::None: break;
  }
  if (d.ChangeBackToOrigValue) ScheduleChangeBack(obj, d, previous);
  return id;
}

void LTAnimationController::AnimateWithEvents(GameObject* obj, const LTAnimationData* LTData, Callback OnInitialize,
                                              Callback OnStartAnimating, Callback OnDoneAnimating) {
  if (!LTData) {
    Log::Warning(TAG, "LTData is null!");
    return;
  }
  if (!IsAlive(obj)) return;
  const LTAnimationData d = *LTData;
  if (OnInitialize) OnInitialize();
  if (!IsAlive(obj)) return;  // the callback may have removed it
  // The done wait starts when the start wait ends, so the animation's own tween (which starts
  // then too) has always finished when OnDoneAnimating runs.
  Ref<GameObject> target(obj);
  auto onStart = Guarded(obj, std::move(OnStartAnimating));
  auto onDone = Guarded(obj, std::move(OnDoneAnimating));
  TweensOf(obj)
      .DelayedCall(obj, d.StartDelay,
                   [target, d, onStart, onDone] {
                     if (onStart) onStart();
                     GameObject* o = target.Get();
                     if (!o) return;
                     TweensOf(o).DelayedCall(o, d.Duration, onDone).SetIgnoreTimeScale(d.IgnoreTimeScale);
                   })
      .SetIgnoreTimeScale(d.IgnoreTimeScale);
  Animate(obj, &d, false, false);
}

void LTAnimationController::AnimateWithEvents(GameObject* obj, const LTAnimationData* LTData,
                                              const UnityEvent& OnInitialize, const UnityEvent& OnStartAnimating,
                                              const UnityEvent& OnDoneAnimating) {
  AnimateWithEvents(obj, LTData, EventCaller(OnInitialize), EventCaller(OnStartAnimating),
                    EventCaller(OnDoneAnimating));
}

namespace {

// The shared part of both array forms: `entries` are the valid presets in order.
void AnimateEntries(GameObject* obj, const std::vector<LTAnimationData>& entries, bool startAtOnce,
                    LTAnimationController::Callback OnInitialize, LTAnimationController::Callback OnStartAnimating,
                    LTAnimationController::Callback OnDoneAnimating) {
  if (OnInitialize) OnInitialize();
  if (!IsAlive(obj) || entries.empty()) return;
  const LTAnimationData& first = entries.front();
  auto onStart = Guarded(obj, std::move(OnStartAnimating));
  if (onStart) {
    if (startAtOnce) onStart();
    else TweensOf(obj).DelayedCall(obj, first.StartDelay, onStart).SetIgnoreTimeScale(first.IgnoreTimeScale);
  }
  if (!IsAlive(obj)) return;
  float longest = 0;
  for (const LTAnimationData& d : entries) {
    LTAnimationController::Animate(obj, &d, false, false);
    longest = std::max(longest, d.StartDelay + d.Duration);
  }
  if (auto onDone = Guarded(obj, std::move(OnDoneAnimating)))
    TweensOf(obj).DelayedCall(obj, longest, onDone).SetIgnoreTimeScale(first.IgnoreTimeScale);
}

}  // namespace

void LTAnimationController::AnimateArrayWithEvents(GameObject* obj, const std::vector<Ref<LTAnimationDataAsset>>& LTDatas,
                                                   Callback OnInitialize, Callback OnStartAnimating,
                                                   Callback OnDoneAnimtaing) {
  if (LTDatas.empty()) {
    Log::Warning(TAG, "LTDatas is null!");
    return;
  }
  std::vector<LTAnimationData> entries;
  for (const auto& a : LTDatas)
    if (a) entries.push_back(a->LTAnimData);
  AnimateEntries(obj, entries, true, std::move(OnInitialize), std::move(OnStartAnimating),
                 std::move(OnDoneAnimtaing));
}

void LTAnimationController::AnimateArrayWithEvents(GameObject* obj, const std::vector<LTAnimationData>& LTDatas,
                                                   Callback OnInitialize, Callback OnStartAnimating,
                                                   Callback OnDoneAnimtaing) {
  if (LTDatas.empty()) {
    Log::Warning(TAG, "LTDatas is null!");
    return;
  }
  AnimateEntries(obj, LTDatas, false, std::move(OnInitialize), std::move(OnStartAnimating),
                 std::move(OnDoneAnimtaing));
}

}  // namespace nk
