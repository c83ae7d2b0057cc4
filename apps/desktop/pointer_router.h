// Routes the window's mouse, touch and gamepad navigation into the UI model's EventSystem:
// window points to screen pixels (bottom-left, y up), the pointer only while the cursor is
// free, one finger at a time as the pointer, and navigation with key repeat.
#pragma once
#include <array>
#include <cstdint>

#include "platform/math/math.h"
#include "platform/ui/ui_types.h"

namespace nk {
class EventSystem;
class World;
}  // namespace nk

namespace nk::desktop {

class PointerRouter {
 public:
  // A held direction moves once, then again after REPEAT_DELAY, then every REPEAT_INTERVAL.
  static constexpr float REPEAT_DELAY = 0.4f;
  static constexpr float REPEAT_INTERVAL = 0.12f;

  explicit PointerRouter(World& world) : world_(world) {}

  // The window's size in points (what mouse events use) and in pixels (what the UI uses).
  void SetWindowSize(Vector2 points, Vector2 pixels);
  Vector2 ToScreen(Vector2 windowPoints) const;

  // While off (the cursor locked for mouse look) the UI gets no pointer; turning it off makes
  // the hovered objects exit.
  void SetPointerEnabled(bool enabled);
  bool pointerEnabled() const { return enabled_; }

  void MouseMotion(Vector2 windowPoints);
  void MouseButton(PointerButton button, bool down);
  void MouseWheel(Vector2 steps);
  void MouseLeftWindow();
  // Whether the pointer is over a UI element (false while the pointer is off).
  bool PointerOverUI();

  // One finger drives the pointer (press, drag, release); other fingers are ignored until it
  // lifts.
  void TouchDown(int64_t finger, Vector2 windowPoints);
  void TouchMove(int64_t finger, Vector2 windowPoints);
  void TouchUp(int64_t finger, Vector2 windowPoints);

  // Once a frame with the direction held on the pad (None when released); returns whether
  // the UI moved.
  bool Navigate(MoveDirection held, float dt);
  bool Submit();
  bool Cancel();

 private:
  EventSystem& Events();
  World& world_;
  Vector2 scale_{1, 1};
  float heightPixels_ = 720;
  bool enabled_ = true;
  bool inside_ = false;
  std::array<bool, POINTER_BUTTON_COUNT> pressed_{};
  bool hasFinger_ = false;
  int64_t finger_ = 0;
  MoveDirection held_ = MoveDirection::None;
  float heldFor_ = 0;
  float nextRepeat_ = 0;
};

}  // namespace nk::desktop
