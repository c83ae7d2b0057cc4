// Cancelling an object's tweens when it is destroyed.
#include "ui/cancel_tweens_on_removal.h"

#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"

namespace nk {

void CancelTweensOnRemoval::OnDestroy() {
  if (GameObject* go = gameObject()) go->world()->tweens().Cancel(go, false);
}

NK_REGISTER_COMPONENT(CancelTweensOnRemoval)

}  // namespace nk
