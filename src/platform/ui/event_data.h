// What the event system hands to UI handlers: raycast hits, pointer and navigation events.
// Object pointers in these records are valid for the duration of the call only.
#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/ui/ui_types.h"

namespace nk {

class Canvas;
class EventSystem;
class GameObject;

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Canvas* canvas = nullptr;  // empty for hits found by other raycasters (colliders)
  bool overlay = false;      // on a screen-space canvas: above everything in the world
  int order = 0;             // draw position of its canvas among all canvases (later is on top)
  int sortingOrder = 0;
  int depth = 0;             // draw index inside its canvas
  float distance = 0;        // along the screen ray (world hits); 0 on overlay canvases
  Vector2 screenPosition{0, 0};
  Vector3 worldPosition{0, 0, 0};
  bool isValid() const { return gameObject != nullptr; }
};

// Topmost first: overlay canvases (later canvas, then later element), then world hits by
// distance, then sorting order and element depth.
bool RaycastIsAbove(const RaycastResult& a, const RaycastResult& b);

struct BaseEventData {
  EventSystem* eventSystem = nullptr;
  bool used = false;
  void Use() { used = true; }
};

struct AxisEventData : BaseEventData {
  MoveDirection moveDir = MoveDirection::None;
  Vector2 moveVector{0, 0};
};

struct PointerEventData : BaseEventData {
  PointerButton button = PointerButton::Left;
  Vector2 position{0, 0};       // screen pixels, bottom-left origin
  Vector2 delta{0, 0};          // since the previous pointer event
  Vector2 pressPosition{0, 0};
  Vector2 scrollDelta{0, 0};
  GameObject* pointerEnter = nullptr;     // the object the pointer is over (the hit itself)
  GameObject* pointerPress = nullptr;     // the object that took the press (a down or click handler)
  GameObject* rawPointerPress = nullptr;  // the hit at the press, handler or not
  GameObject* lastPress = nullptr;
  GameObject* pointerDrag = nullptr;      // the object that takes drag events
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  std::vector<GameObject*> hovered;       // every object the pointer is inside, hit first
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  int clickCount = 0;
  double clickTime = 0;
  bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

}  // namespace nk
