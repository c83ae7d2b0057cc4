// AnimationWorld: steps every enabled Animator in the animation phase, in the order they were
// enabled.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace nk {

class Animator;

class AnimationWorld : public WorldService {
 public:
  explicit AnimationWorld(World&) {}
  void AnimationPhase(float dt) override;

  void Register(Animator* a);
  void Unregister(Animator* a);
  size_t count() const { return animators_.size(); }

 private:
  std::vector<Ref<Animator>> animators_;
};

}  // namespace nk
