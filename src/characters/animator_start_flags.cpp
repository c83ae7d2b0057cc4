// AnimatorStartFlags: the listed bools on at start.
#include "characters/animator_start_flags.h"

#include "platform/animation/animator.h"

namespace nk {

// Turns on every animator bool named in the list once, when the component starts.
void AnimatorStartFlags::Reflect(TypeBuilder<AnimatorStartFlags>& t) {
  t.Default("animator", &AnimatorStartFlags::animator);
  t.Field("bools", &AnimatorStartFlags::bools);
}
NK_REGISTER_COMPONENT(AnimatorStartFlags)

void AnimatorStartFlags::Start() {
  // An animator that is already set wins; if none is found either, nothing happens.
  if (!animator) animator = GetComponent<Animator>();
  if (Animator* a = animator.Get())
    for (const std::string& b : bools) a->SetBool(b, true);
}

}  // namespace nk
