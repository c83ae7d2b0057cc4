// Where the UI model's draw list lands on the window: every item's corners in window pixels
// with the origin at the top-left (the drawer's convention), clip rectangles, and the pixel size
// of text on world-space canvases. The draw list itself is bottom-left, y up.
#pragma once
#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_draw_list.h"

namespace nk::desktop {

struct ScreenQuad {
  // Upper-left, upper-right, lower-right, lower-left as seen on the screen, y down.
  Vector2 p[4];
  Vector2 min() const;
  Vector2 max() const;
  bool Contains(Vector2 point) const;  // inside the (convex) quad, edges included
};

class UIScreenMap {
 public:
  // World point to screen pixels (bottom-left, y up); false behind the camera.
  using WorldToScreen = std::function<bool(const Vector3& world, Vector2& screen)>;
  UIScreenMap(float screenHeight, WorldToScreen worldToScreen);

  // World-space labels that take no pointer (a set's checklist, a customer's bubble) are drawn
  // no larger than text of `maxTextPixels` up close: each such canvas whose largest text would
  // pass it is shrunk on the screen toward the point it hangs from (its object's position),
  // keeping its layout. Canvases that take the pointer are left as they are, so a click still
  // lands where they are drawn. Call after the list is built and before mapping.
  void LimitWorldLabels(const std::vector<UICanvasDraw>& canvases, float maxTextPixels);

  // False when the item cannot be placed (a world-space canvas without a camera, or behind it).
  bool Map(const UICanvasDraw& canvas, const UIDrawItem& item, ScreenQuad& out) const;
  // The item's clip rectangle in window pixels (top-left origin) as min and max; false when the
  // item is not clipped. World-space clips are taken by their projected bounds.
  bool Clip(const UICanvasDraw& canvas, const UIDrawItem& item, Vector2& min, Vector2& max) const;
  // Screen pixels per unit of the item's font size and line height.
  float TextScale(const UICanvasDraw& canvas, const UIDrawItem& item, const ScreenQuad& quad) const;

  // Draw-list point (bottom-left) to window pixels (top-left) and back.
  Vector2 ToWindow(Vector2 screen) const { return {screen.x, height_ - screen.y}; }
  Vector2 FromWindow(Vector2 window) const { return {window.x, height_ - window.y}; }

 private:
  bool Place(const UICanvasDraw& canvas, Vector2 canvasPoint, Vector2& window) const;
  bool PlaceUnshrunk(const UICanvasDraw& canvas, Vector2 canvasPoint, Vector2& window) const;
  struct Shrink {
    Vector2 about;  // window pixels
    float factor;
  };
  std::unordered_map<const Canvas*, Shrink> shrink_;
  float height_;
  WorldToScreen worldToScreen_;
};

// Where a text line starts (top-left, window pixels) in an axis-aligned box, for a line of
// `lineWidth` in a block of `lines` lines `lineHeight` apart, by the text's alignment.
Vector2 AlignLine(const Vector2& boxMin, const Vector2& boxMax, TextAnchor alignment, float lineWidth, int lineIndex,
                  int lines, float lineHeight);

}  // namespace nk::desktop
