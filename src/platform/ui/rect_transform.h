// RectTransform: where a UI element sits inside its parent's rectangle (anchors, pivot,
// anchored position, size) and what that makes in canvas space and on the screen.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Canvas;

// Canvas space: canvas units, origin at the root canvas's lower-left corner, y up. On an
// overlay canvas one unit is Canvas::pixelScale() screen pixels; on a world-space canvas one
// unit is one unit of the canvas object's local space. The object's Transform contributes its
// local rotation and scale (about the pivot); its local position is not used.
class RectTransform final : public Component {
  NK_COMPONENT(RectTransform)
 public:
  static void Reflect(TypeBuilder<RectTransform>& t);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};  // the pivot, relative to the anchors' reference point
  Vector2 sizeDelta{100, 100};     // size minus the anchors' span of the parent

  // A new active UI object with a RectTransform, under `parent` (any Transform) if given.
  static RectTransform* Create(std::string name, Transform* parent = nullptr);
  // The object's RectTransform, added when it has none.
  static RectTransform* Of(GameObject* go);

  // The rectangle in the element's own space, relative to its pivot.
  Rect rect() const;
  Vector2 size() const { return rect().size(); }
  // The parent's RectTransform; empty for a root canvas or an element outside any UI.
  RectTransform* parentRect() const;
  // The nearest canvas up the parents (this object's own included), and the root one.
  Canvas* canvas() const;
  Canvas* rootCanvas() const;

  // Element space to canvas space.
  Matrix4 localToCanvasMatrix() const;
  // Bounding rectangles in canvas space and in screen pixels. A world-space canvas has a
  // screen rectangle only when the UI system has a camera to project with (else empty).
  Rect canvasRect() const;
  Rect screenRect() const;
  // Corners lower-left, upper-left, upper-right, lower-right: in element space, canvas space,
  // and world space (for an overlay canvas, world space is screen pixels at z 0).
  void GetLocalCorners(Vector3 out[4]) const;
  void GetCanvasCorners(Vector3 out[4]) const;
  void GetWorldCorners(Vector3 out[4]) const;
  // A screen point in element space (relative to the pivot); false when the point does not
  // reach the element's plane (a world-space canvas seen edge-on, or without a camera).
  bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // Edits that keep the other values as they are.
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetAnchors(Vector2 mn, Vector2 mx) { anchorMin = mn, anchorMax = mx; }
  // Stretch over the whole parent with insets of zero.
  void StretchToParent();
  Vector2 offsetMin() const { return anchoredPosition - sizeDelta * pivot; }
  Vector2 offsetMax() const { return anchoredPosition + sizeDelta * (Vector2(1, 1) - pivot); }
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetAnchoredPosition(Vector2 p) { anchoredPosition = p; }
  void SetSizeDelta(Vector2 s) { sizeDelta = s; }
  void SetPivot(Vector2 p) { pivot = p; }

  // The steps of the geometry, for walks that already know the parent: rect() for a parent of
  // the given size, and this element's matrix in the parent's element space.
  Rect RectFor(Vector2 parentSize) const;
  Matrix4 LocalToParentMatrix(const Rect& parentRect) const;
  // Has an enabled root canvas on its own object: its rectangle is the canvas area.
  bool isCanvasRoot() const;
};

}  // namespace nk
