// Canvas: the root of a UI tree, drawn over the screen or placed in the world, with its
// sorting order and the scale that maps canvas units to pixels.
#pragma once
#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Canvas final : public Component {
  NK_COMPONENT(Canvas)
 public:
  static void Reflect(TypeBuilder<Canvas>& t);

  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;          // higher draws later, on top
  bool overrideSorting = false;  // a nested canvas sorts by its own order
  CanvasScaleMode scaleMode = CanvasScaleMode::ConstantPixelSize;
  float scaleFactor = 1;         // pixels per unit with ConstantPixelSize
  Vector2 referenceResolution{1280, 720};
  float matchWidthOrHeight = 0;  // ScaleWithScreenSize: 0 follows the width, 1 the height
  // Overlay canvases: the area (canvas units) its layout needs. When set, the UI scale setting
  // is honoured only as far as this area still fits the screen, and it never makes the canvas
  // smaller than it is at the smallest screen the game is designed for (DESIGN_SCREEN at a UI
  // scale of 1), where the text is still readable; fitting the screen comes first. Zero: the
  // UI scale applies as it is.
  Vector2 minimumSize{0, 0};
  // False: nothing on this canvas takes the pointer (floating bubbles and labels in the world).
  bool receivesPointer = true;

  // No enabled canvas above it.
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  bool isOverlay() const;
  // Screen pixels per canvas unit: the scale mode times the UI scale setting on overlay
  // canvases, 1 on world-space canvases.
  float pixelScale() const;
  // The root canvas's area in canvas units: the screen on an overlay canvas, the canvas's own
  // size on a world-space one.
  Vector2 canvasSize() const;
  // Canvas space to screen pixels (overlay, z 0) or to world space.
  Matrix4 canvasToWorldMatrix() const;
  // A screen point as a ray in canvas space. Overlay canvases look straight along +z; a
  // world-space canvas needs the UI system's camera. Distances along the ray are those of the
  // world ray.
  bool ScreenPointToCanvasRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

  // The smallest screen the layouts are designed for, in pixels.
  static constexpr Vector2 DESIGN_SCREEN{1280, 720};

  // The UI scale setting (1 = as designed), shared by every overlay canvas of the world.
  static float UIScale();
  static void SetUIScale(float scale);
  // Lays out every canvas now (layout groups, size fitters, scroll limits, button tints); the
  // frame does it after LateUpdate.
  static void ForceUpdateCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace nk
