// AnimationWorld: the animation phase.
#include "platform/animation/animation_world.h"

#include <algorithm>

#include "platform/animation/animator.h"

namespace nk {

void AnimationWorld::Register(Animator* a) {
  for (const auto& r : animators_)
    if (r.Get() == a) return;
  animators_.emplace_back(a);
}

void AnimationWorld::Unregister(Animator* a) {
  std::erase_if(animators_, [a](const Ref<Animator>& r) { return !r || r.Get() == a; });
}

void AnimationWorld::AnimationPhase(float dt) {
  // Events call game code, which may enable, disable or destroy animators meanwhile.
  const std::vector<Ref<Animator>> snapshot = animators_;
  for (const auto& r : snapshot)
    if (Animator* a = r.Get(); a && a->isActiveAndEnabled()) a->Advance(dt);
}

}  // namespace nk
