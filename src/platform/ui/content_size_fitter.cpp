// Content size fitter: the element's size from its layout sizes, axis by axis.
#include "platform/ui/content_size_fitter.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace nk {

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& t) {
  t.Default("horizontalFit", &ContentSizeFitter::horizontalFit);
  t.Default("verticalFit", &ContentSizeFitter::verticalFit);
}

void ContentSizeFitter::Awake() { RectTransform::Of(gameObject()); }

void ContentSizeFitter::Fit() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  FitMode modes[2] = {horizontalFit, verticalFit};
  for (int axis = 0; axis < 2; ++axis) {
    if (modes[axis] == FitMode::Unconstrained) continue;
    float size = modes[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                 : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis, size);
  }
}

NK_REGISTER_COMPONENT(ContentSizeFitter)

}  // namespace nk
