// Row and column layout: sizes from the children's layout sizes, spare room shared by
// flexibility, a short fall lerped between minimum and preferred sizes.
#include "platform/ui/stack_layout_group.h"

#include <algorithm>

#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"

namespace nk {

HorizontalOrVerticalLayoutGroup::ChildSizes HorizontalOrVerticalLayoutGroup::SizesOf(const RectTransform* child,
                                                                                     int axis) const {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  ChildSizes s;
  if (control) {
    s.min = LayoutUtility::GetMinSize(child, axis);
    s.preferred = LayoutUtility::GetPreferredSize(child, axis);
    s.flexible = LayoutUtility::GetFlexibleSize(child, axis);
  } else {
    s.min = s.preferred = child->rect().size()[axis];
    s.flexible = 0;
  }
  if (expand) s.flexible = std::max(s.flexible, 1.0f);
  return s;
}

float HorizontalOrVerticalLayoutGroup::Needed(int axis, bool preferred) const {
  auto children = rectChildren();
  bool along = axis == (vertical_ ? 1 : 0);
  float total = 0;
  for (const RectTransform* c : children) {
    ChildSizes s = SizesOf(c, axis);
    float v = preferred ? s.preferred : s.min;
    total = along ? total + v : std::max(total, v);
  }
  if (along && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + PaddingTotal(axis);
}

void HorizontalOrVerticalLayoutGroup::LayoutAxis(int axis, const std::vector<RectTransform*>& children) {
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float size = rect().size()[axis];
  float inner = size - PaddingTotal(axis);
  float align = AlignmentOnAxis(axis);
  bool along = axis == (vertical_ ? 1 : 0);
  // A controlled child takes the slot's size; any other keeps its own, aligned in the slot.
  auto place = [&](RectTransform* c, float at, float slot) {
    if (control) SetChildAlongAxis(c, axis, at, slot);
    else SetChildAlongAxis(c, axis, at + (slot - c->rect().size()[axis]) * align);
  };

  if (!along) {
    for (RectTransform* c : children) {
      ChildSizes s = SizesOf(c, axis);
      float required = std::clamp(inner, s.min, s.flexible > 0 ? std::max(s.min, inner) : s.preferred);
      place(c, StartOffset(axis, required), required);
    }
    return;
  }

  float totalMin = 0, totalPreferred = 0, totalFlexible = 0;
  std::vector<ChildSizes> sizes;
  sizes.reserve(children.size());
  for (RectTransform* c : children) {
    sizes.push_back(SizesOf(c, axis));
    totalMin += sizes.back().min;
    totalPreferred += sizes.back().preferred;
    totalFlexible += sizes.back().flexible;
  }
  float gaps = children.size() > 1 ? spacing * static_cast<float>(children.size() - 1) : 0.0f;
  totalMin += gaps;
  totalPreferred += gaps;

  float pos = PaddingStart(axis);
  float minMaxLerp = 1, flexPerUnit = 0;
  if (inner < totalPreferred) {
    minMaxLerp = totalPreferred > totalMin ? std::clamp((inner - totalMin) / (totalPreferred - totalMin), 0.0f, 1.0f) : 0.0f;
  } else if (totalFlexible > 0) {
    flexPerUnit = (inner - totalPreferred) / totalFlexible;
  } else {
    pos = StartOffset(axis, totalPreferred);
  }
  for (size_t k = 0; k < children.size(); ++k) {
    size_t i = reverseArrangement ? children.size() - 1 - k : k;
    RectTransform* c = children[i];
    const ChildSizes& s = sizes[i];
    float slot = s.min + (s.preferred - s.min) * minMaxLerp + s.flexible * flexPerUnit;
    place(c, pos, slot);
    pos += slot + spacing;
  }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  auto children = rectChildren();
  LayoutAxis(0, children);
  LayoutAxis(1, children);
}

NK_REGISTER_COMPONENT(HorizontalLayoutGroup)
NK_REGISTER_COMPONENT(VerticalLayoutGroup)

}  // namespace nk
