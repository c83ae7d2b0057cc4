// Opening and closing a panel with its presets.
#include "ui/animation_open_close.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "ui/lt_animation_controller.h"

namespace nk {

void AnimationOpenClose::Reflect(TypeBuilder<AnimationOpenClose>& t) {
  t.Default("TargetObject", &AnimationOpenClose::TargetObject);
  t.Default("AnimOpen", &AnimationOpenClose::AnimOpen);
  t.Default("AnimClose", &AnimationOpenClose::AnimClose);
  t.Method("ButtonAnimationOpen", &AnimationOpenClose::ButtonAnimationOpen);
  t.Method("ButtonAnimationClose", &AnimationOpenClose::ButtonAnimationClose);
}

GameObject* AnimationOpenClose::_targetObject() {
  if (!TargetObject) TargetObject = gameObject();
  return TargetObject.Get();
}

namespace {

// A new open or close replaces whatever the panel was still playing.
void Play(GameObject* target, const LTAnimationData& preset, AnimationOpenClose::Callback OnInitialize,
          AnimationOpenClose::Callback OnStartAnimating, AnimationOpenClose::Callback OnDoneAnimating) {
  if (!target) return;
  target->world()->tweens().Cancel(target, false);
  LTAnimationController::AnimateWithEvents(target, &preset, std::move(OnInitialize), std::move(OnStartAnimating),
                                           std::move(OnDoneAnimating));
}

}  // namespace

void AnimationOpenClose::AnimationOpen(Callback OnInitialize, Callback OnStartAnimating, Callback OnDoneAnimating) {
  Play(_targetObject(), AnimOpen, std::move(OnInitialize), std::move(OnStartAnimating), std::move(OnDoneAnimating));
}

void AnimationOpenClose::AnimationClose(Callback OnInitialize, Callback OnStartAnimating, Callback OnDoneAnimating) {
  Play(_targetObject(), AnimClose, std::move(OnInitialize), std::move(OnStartAnimating), std::move(OnDoneAnimating));
}

void AnimationOpenClose::ButtonAnimationOpen() {
  gameObject()->SetActive(true);
  AnimationOpen();
}

void AnimationOpenClose::ButtonAnimationClose() {
  Ref<GameObject> self(gameObject());
  AnimationClose({}, {}, [self] {
    if (GameObject* go = self.Get()) go->SetActive(false);
  });
}

NK_REGISTER_COMPONENT(AnimationOpenClose)

}  // namespace nk
