// UITree: one walk over every active canvas that the raycasts, the navigation and the draw
// list share: each element's matrix, rectangle, clip and canvas-group state, per canvas in
// draw order, canvases sorted back to front (world-space first, then overlay by sorting order).
#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/event_data.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;
class World;

struct UINode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Graphic* graphic = nullptr;  // its enabled graphic, if it has one
  Matrix4 toCanvas{1.0f};
  Rect local;                  // RectTransform::rect()
  Rect bounds;                 // bounding rectangle in canvas space
  Rect clip;                   // canvas space, when clipped by a RectMask2D above it
  bool clipped = false;
  float alpha = 1;             // canvas groups
  bool interactable = true;    // canvas groups
  bool blocksRaycasts = true;  // canvas groups
  int depth = 0;               // draw index in its batch
};

struct UIBatch {
  Canvas* canvas = nullptr;  // the root canvas, or a nested one with its own sorting
  Canvas* root = nullptr;
  bool overlay = true;
  int sortingOrder = 0;
  int order = 0;             // position among all batches, back to front
  float pixelScale = 1;
  Matrix4 canvasToWorld{1.0f};
  std::vector<UINode> nodes;
};

class UITree {
 public:
  // A snapshot of the world's UI; lays the canvases out first unless told not to.
  static UITree Build(World& world, bool updateLayout = true);

  const std::vector<UIBatch>& batches() const { return batches_; }
  // Every raycast target under the screen point, topmost first.
  std::vector<RaycastResult> Raycast(Vector2 screen) const;
  // The node of an object, or null when it is not in the snapshot.
  const UINode* Find(const GameObject* go, const UIBatch** batch = nullptr) const;
  // A node's bounding rectangle in screen pixels (empty for world space without a camera).
  Rect ScreenBounds(const UIBatch& b, const UINode& n) const;

 private:
  std::vector<UIBatch> batches_;
  World* world_ = nullptr;
};

}  // namespace nk
