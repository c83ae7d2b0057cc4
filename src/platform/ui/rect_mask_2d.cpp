// RectMask2D registration; the clipping itself happens in the UI tree walk.
#include "platform/ui/rect_mask_2d.h"

#include "platform/ui/rect_transform.h"

namespace nk {

void RectMask2D::Awake() { RectTransform::Of(gameObject()); }

NK_REGISTER_COMPONENT(RectMask2D)

}  // namespace nk
