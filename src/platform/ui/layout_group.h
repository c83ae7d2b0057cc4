// LayoutGroup: the base of the components that place their active children (grid, rows,
// columns). The children's anchors, positions and sizes are driven by the group.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace nk {

class RectTransform;

class LayoutGroup : public Component {
 public:
  static constexpr std::string_view StaticTypeName() { return "LayoutGroup"; }
  template <class T>
  static void ReflectLayoutGroup(TypeBuilder<T>& t) {
    t.Default("padding", &LayoutGroup::padding);
    t.Default("childAlignment", &LayoutGroup::childAlignment);
  }

  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children in the group's current rectangle.
  virtual void SetLayout() = 0;
  // What the group needs along an axis (0 = x, 1 = y) for its children as they are.
  virtual float MinSize(int axis) const = 0;
  virtual float PreferredSize(int axis) const = 0;

  // Active children with a RectTransform that take part in the layout, in sibling order.
  std::vector<RectTransform*> rectChildren() const;
  void Awake() override;

 protected:
  Rect rect() const;
  // Moves a child to `pos` from the group's left (axis 0) or top (axis 1) edge, with `size`,
  // or keeping its current size when size is negative.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
  // Where a block of `required` units starts on an axis, from the padding and the alignment.
  float StartOffset(int axis, float required) const;
  // The alignment on an axis as a fraction: 0 left/top, 0.5 centre, 1 right/bottom.
  float AlignmentOnAxis(int axis) const;
  float PaddingStart(int axis) const { return axis == 0 ? padding.left : padding.top; }
  float PaddingTotal(int axis) const { return axis == 0 ? padding.horizontal() : padding.vertical(); }
};

}  // namespace nk
