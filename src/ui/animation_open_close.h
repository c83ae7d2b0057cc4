// AnimationOpenClose: a panel's open and close presets, for menus and their buttons.
#pragma once
#include <functional>

#include "ui/cancel_tweens_on_removal.h"
#include "ui/lt_animation_data.h"

namespace nk {

class AnimationOpenClose : public CancelTweensOnRemoval {
  NK_COMPONENT(AnimationOpenClose)
 public:
  using Callback = std::function<void()>;

  Ref<GameObject> TargetObject;  // its own object when empty
  LTAnimationData AnimOpen;
  LTAnimationData AnimClose;

  GameObject* _targetObject();
  // Each cancels the target's running tweens first.
  void AnimationOpen(Callback OnInitialize = {}, Callback OnStartAnimating = {}, Callback OnDoneAnimating = {});
  void AnimationClose(Callback OnInitialize = {}, Callback OnStartAnimating = {}, Callback OnDoneAnimating = {});
  // For buttons: switches its own object on, then opens.
  void ButtonAnimationOpen();
  // For buttons: closes, and switches its own object off once the close animation is over.
  void ButtonAnimationClose();

  static void Reflect(TypeBuilder<AnimationOpenClose>& t);
};

}  // namespace nk
