// Grid layout: cell counts from the constraint, block alignment, corner and axis order.
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace nk {

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
  t.Default("cellSize", &GridLayoutGroup::cellSize);
  t.Default("spacing", &GridLayoutGroup::spacing);
  t.Default("startCorner", &GridLayoutGroup::startCorner);
  t.Default("startAxis", &GridLayoutGroup::startAxis);
  t.Default("constraint", &GridLayoutGroup::constraint);
  t.Default("constraintCount", &GridLayoutGroup::constraintCount);
  ReflectLayoutGroup(t);
}

namespace {
int CeilDiv(int a, int b) { return b <= 0 ? 0 : (a + b - 1) / b; }

// How many cells of `cell` with `gap` fit in `room`; as many as wanted when cells take no room.
int FitCount(float room, float cell, float gap) {
  if (cell + gap <= 0) return INT_MAX;
  return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
}
}  // namespace

void GridLayoutGroup::CellCounts(int count, int& columns, int& rows) const {
  int fixed = std::max(1, constraintCount);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = fixed;
    rows = std::max(1, CeilDiv(count, columns));
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = fixed;
    columns = std::max(1, CeilDiv(count, rows));
  } else {
    Vector2 size = rect().size();
    columns = FitCount(size.x - padding.horizontal(), cellSize.x, spacing.x);
    rows = FitCount(size.y - padding.vertical(), cellSize.y, spacing.y);
  }
}

void GridLayoutGroup::SetLayout() {
  auto children = rectChildren();
  int n = static_cast<int>(children.size());
  if (n == 0) return;
  int columns, rows;
  CellCounts(n, columns, rows);
  int perLine = startAxis == GridAxis::Horizontal ? columns : rows;
  int usedX, usedY;
  if (startAxis == GridAxis::Horizontal) {
    usedX = std::clamp(columns, 1, n);
    usedY = std::clamp(rows, 1, std::max(1, CeilDiv(n, perLine)));
  } else {
    usedY = std::clamp(rows, 1, n);
    usedX = std::clamp(columns, 1, std::max(1, CeilDiv(n, perLine)));
  }
  Vector2 required(usedX * cellSize.x + (usedX - 1) * spacing.x, usedY * cellSize.y + (usedY - 1) * spacing.y);
  Vector2 start(StartOffset(0, required.x), StartOffset(1, required.y));
  bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
  bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;
  for (int i = 0; i < n; ++i) {
    int x, y;
    if (startAxis == GridAxis::Horizontal) {
      x = i % perLine;
      y = i / perLine;
    } else {
      x = i / perLine;
      y = i % perLine;
    }
    if (fromRight) x = usedX - 1 - x;
    if (fromBottom) y = usedY - 1 - y;
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

float GridLayoutGroup::MinSize(int axis) const {
  if (axis == 0 && constraint != GridConstraint::FixedColumnCount) return padding.horizontal() + cellSize.x;
  return PreferredSize(axis);
}

float GridLayoutGroup::PreferredSize(int axis) const {
  int n = static_cast<int>(rectChildren().size());
  int columns, rows;
  if (axis == 0) {
    if (constraint == GridConstraint::FixedColumnCount) columns = std::max(1, constraintCount);
    else if (constraint == GridConstraint::FixedRowCount) columns = CeilDiv(n, std::max(1, constraintCount));
    else columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    columns = std::max(columns, n > 0 ? 1 : 0);
    return padding.horizontal() + columns * cellSize.x + std::max(0, columns - 1) * spacing.x;
  }
  if (constraint == GridConstraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
  } else {
    CellCounts(n, columns, rows);
    rows = CeilDiv(n, columns);
  }
  return padding.vertical() + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

NK_REGISTER_COMPONENT(GridLayoutGroup)

}  // namespace nk
