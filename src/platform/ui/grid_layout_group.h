// GridLayoutGroup: places its children in cells of one size, row by row or column by column
// from a start corner; the number of columns or rows is fitted to the width or fixed.
#pragma once
#include "platform/ui/layout_group.h"

namespace nk {

class GridLayoutGroup final : public LayoutGroup {
  NK_COMPONENT(GridLayoutGroup)
 public:
  static void Reflect(TypeBuilder<GridLayoutGroup>& t);

  Vector2 cellSize{100, 100};
  Vector2 spacing{0, 0};
  GridCorner startCorner = GridCorner::UpperLeft;
  GridAxis startAxis = GridAxis::Horizontal;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  float MinSize(int axis) const override;
  float PreferredSize(int axis) const override;

  // Columns and rows for `count` children in the current rectangle.
  void CellCounts(int count, int& columns, int& rows) const;
};

}  // namespace nk
