// UITree: one walk over every active canvas that the raycasts, the navigation and the draw
// list share: each element's matrix, rectangle, clip and canvas-group state, per canvas in
// draw order, canvases sorted back to front (world-space first, then overlay by sorting order).
#pragma once
#include <unordered_map>
#include <utility>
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
  // The same into this snapshot, reusing its storage (for callers that walk every frame).
  void Rebuild(World& world, bool updateLayout = true);

  const std::vector<UIBatch>& batches() const { return batches_; }
  // Every raycast target under the screen point, topmost first.
  std::vector<RaycastResult> Raycast(Vector2 screen) const;
  // Only the topmost (not valid when there is none); stops at the first overlay hit.
  RaycastResult RaycastTop(Vector2 screen) const;
  // The node of an object, or null when it is not in the snapshot.
  const UINode* Find(const GameObject* go, const UIBatch** batch = nullptr) const;
  // A node's bounding rectangle in screen pixels (empty for world space without a camera).
  Rect ScreenBounds(const UIBatch& b, const UINode& n) const;

 private:
  // Appends the hits of one batch, topmost first; only the first when `firstOnly`.
  void RaycastBatch(const UIBatch& b, Vector2 screen, bool firstOnly, std::vector<RaycastResult>& hits) const;
  std::vector<UIBatch> batches_;
  mutable std::unordered_map<const GameObject*, std::pair<size_t, size_t>> index_;  // batch, node
  mutable bool indexed_ = false;
  std::vector<std::vector<UINode>> spare_;
  World* world_ = nullptr;
};

}  // namespace nk
