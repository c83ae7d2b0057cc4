// Shared layout group steps: the children that take part, edges, alignment and placement.
#include "platform/ui/layout_group.h"

#include "platform/core/game_object.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_kind.h"

namespace nk {

void LayoutGroup::Awake() { RectTransform::Of(gameObject()); }

std::vector<RectTransform*> LayoutGroup::rectChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* ch : transform()->children()) {
    auto* rt = FindUIComponent<RectTransform>(ch->gameObject(), UI_RECT_TRANSFORM);
    if (LayoutUtility::TakesPartInLayout(rt)) out.push_back(rt);
  }
  return out;
}

Rect LayoutGroup::rect() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  return rt ? rt->rect() : Rect{};
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (size < 0) size = child->rect().size()[axis];
  // A point anchor at the left (x) or top (y) edge, so that the size is the size delta.
  float edge = axis == 0 ? 0.0f : 1.0f;
  child->anchorMin[axis] = edge;
  child->anchorMax[axis] = edge;
  child->sizeDelta[axis] = size;
  child->anchoredPosition[axis] = axis == 0 ? pos + size * child->pivot.x : -pos - size * (1 - child->pivot.y);
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  Vector2 f = AnchorFraction(childAlignment);
  return axis == 0 ? f.x : 1 - f.y;
}

float LayoutGroup::StartOffset(int axis, float required) const {
  float available = rect().size()[axis] - PaddingTotal(axis);
  return PaddingStart(axis) + (available - required) * AlignmentOnAxis(axis);
}

}  // namespace nk
