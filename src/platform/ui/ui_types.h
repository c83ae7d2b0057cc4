// Small value types and enumerations shared by the UI model: rectangles, insets, modes.
#pragma once
#include <algorithm>
#include <array>

#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

// An axis-aligned rectangle: its lower-left corner and its size (y up, like screen pixels).
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}
  static Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Lower-left, upper-left, upper-right, lower-right.
  std::array<Vector2, 4> corners() const { return {min(), Vector2(x, yMax()), max(), Vector2(xMax(), y)}; }
  // Both corners multiplied by s (canvas units to pixels).
  Rect Scaled(float s) const { return MinMax(min() * s, max() * s); }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  // Edges count as inside, so a point on the border of two touching rects hits both.
  bool Contains(Vector2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool Overlaps(const Rect& o) const { return x < o.xMax() && o.x < xMax() && y < o.yMax() && o.y < yMax(); }
  Rect Intersect(const Rect& o) const {
    Vector2 mn = glm::max(min(), o.min()), mx = glm::min(max(), o.max());
    return MinMax(mn, glm::max(mn, mx));
  }
  bool operator==(const Rect&) const = default;
};

// Insets from the four edges (layout padding).
struct RectOffset {
  static constexpr std::string_view StaticTypeName() { return "RectOffset"; }
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
  static void Reflect(TypeBuilder<RectOffset>& t) {
    t.Default("left", &RectOffset::left);
    t.Default("right", &RectOffset::right);
    t.Default("top", &RectOffset::top);
    t.Default("bottom", &RectOffset::bottom);
  }
};

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
NK_DESCRIBE_ENUM(RenderMode, ScreenSpaceOverlay, WorldSpace)

// ConstantPixelSize: one canvas unit is `scaleFactor` pixels. ScaleWithScreenSize: the
// reference resolution is stretched to the screen, blending width and height by
// matchWidthOrHeight (0 = width, 1 = height). Both are then multiplied by the UI scale setting.
enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
NK_DESCRIBE_ENUM(CanvasScaleMode, ConstantPixelSize, ScaleWithScreenSize)

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
NK_DESCRIBE_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight)
// Where an anchor sits on each axis: x 0/0.5/1 from the left, y 0/0.5/1 from the bottom.
inline Vector2 AnchorFraction(TextAnchor a) {
  int i = static_cast<int>(a);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

enum class HorizontalWrapMode { Wrap, Overflow };
NK_DESCRIBE_ENUM(HorizontalWrapMode, Wrap, Overflow)
enum class VerticalWrapMode { Truncate, Overflow };
NK_DESCRIBE_ENUM(VerticalWrapMode, Truncate, Overflow)
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
NK_DESCRIBE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

enum class ImageType { Simple, Sliced, Tiled, Filled };
NK_DESCRIBE_ENUM(ImageType, Simple, Sliced, Tiled, Filled)
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
NK_DESCRIBE_ENUM(FillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360)

enum class MoveDirection { Left, Up, Right, Down, None };
NK_DESCRIBE_ENUM(MoveDirection, Left, Up, Right, Down, None)
inline Vector2 DirectionVector(MoveDirection d) {
  switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, 1};
    case MoveDirection::Down: return {0, -1};
    default: return {0, 0};
  }
}

enum class PointerButton { Left, Right, Middle };
NK_DESCRIBE_ENUM(PointerButton, Left, Right, Middle)
constexpr int POINTER_BUTTON_COUNT = 3;

enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };
NK_DESCRIBE_ENUM(SelectionState, Normal, Highlighted, Pressed, Selected, Disabled)

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
NK_DESCRIBE_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
NK_DESCRIBE_ENUM(GridCorner, UpperLeft, UpperRight, LowerLeft, LowerRight)
enum class GridAxis { Horizontal, Vertical };
NK_DESCRIBE_ENUM(GridAxis, Horizontal, Vertical)
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
NK_DESCRIBE_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount)

enum class FitMode { Unconstrained, MinSize, PreferredSize };
NK_DESCRIBE_ENUM(FitMode, Unconstrained, MinSize, PreferredSize)

enum class ScrollMovement { Unrestricted, Elastic, Clamped };
NK_DESCRIBE_ENUM(ScrollMovement, Unrestricted, Elastic, Clamped)

}  // namespace nk
