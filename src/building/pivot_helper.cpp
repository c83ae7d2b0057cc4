// The base-pivot parent lets go of its ghost when the ghost is placed.
#include "building/pivot_helper.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {

Transform* PivotHelper::DeletePivot() {
  Transform* child = transform()->childCount() > 0 ? transform()->GetChild(0) : nullptr;
  if (child) child->SetParent(nullptr, true);
  gameObject()->world()->Destroy(gameObject(), DESTROY_DELAY);
  return child;
}

NK_REGISTER_COMPONENT(PivotHelper)

}  // namespace nk
