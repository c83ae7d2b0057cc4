// Window pointer and pad navigation into the EventSystem.
#include "pointer_router.h"

#include "platform/core/world.h"
#include "platform/ui/event_system.h"

namespace nk::desktop {

EventSystem& PointerRouter::Events() { return world_.Service<EventSystem>(); }

void PointerRouter::SetWindowSize(Vector2 points, Vector2 pixels) {
  if (points.x > 0 && points.y > 0 && pixels.x > 0 && pixels.y > 0) {
    scale_ = pixels / points;
    heightPixels_ = pixels.y;
  }
}

Vector2 PointerRouter::ToScreen(Vector2 windowPoints) const {
  Vector2 px = windowPoints * scale_;
  return {px.x, heightPixels_ - px.y};
}

void PointerRouter::SetPointerEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  if (!enabled && inside_) Events().PointerLeave();
  inside_ = false;
}

void PointerRouter::MouseMotion(Vector2 windowPoints) {
  if (!enabled_) return;
  inside_ = true;
  Events().PointerMove(ToScreen(windowPoints));
}

void PointerRouter::MouseButton(PointerButton button, bool down) {
  auto& was = pressed_[static_cast<size_t>(button)];
  // A release always reaches the UI when it saw the press, so no button stays pressed there.
  if (!enabled_ && !(was && !down)) return;
  if (down == was) return;
  was = down;
  if (down) Events().PointerDown(button);
  else Events().PointerUp(button);
}

void PointerRouter::MouseWheel(Vector2 steps) {
  if (enabled_ && inside_) Events().Scroll(steps);
}

void PointerRouter::MouseLeftWindow() {
  if (!inside_) return;
  inside_ = false;
  Events().PointerLeave();
}

bool PointerRouter::PointerOverUI() { return enabled_ && inside_ && Events().IsPointerOverGameObject(); }

void PointerRouter::TouchDown(int64_t finger, Vector2 windowPoints) {
  if (hasFinger_) return;
  hasFinger_ = true;
  finger_ = finger;
  inside_ = true;
  Events().PointerMove(ToScreen(windowPoints));
  Events().PointerDown(PointerButton::Left);
}

void PointerRouter::TouchMove(int64_t finger, Vector2 windowPoints) {
  if (hasFinger_ && finger == finger_) Events().PointerMove(ToScreen(windowPoints));
}

void PointerRouter::TouchUp(int64_t finger, Vector2 windowPoints) {
  if (!hasFinger_ || finger != finger_) return;
  hasFinger_ = false;
  Events().PointerMove(ToScreen(windowPoints));
  Events().PointerUp(PointerButton::Left);
  // A lifted finger leaves nothing hovered.
  Events().PointerLeave();
  inside_ = false;
}

bool PointerRouter::Navigate(MoveDirection held, float dt) {
  if (held != held_) {
    held_ = held;
    heldFor_ = 0;
    nextRepeat_ = REPEAT_DELAY;
    return held != MoveDirection::None && Events().Navigate(held);
  }
  if (held == MoveDirection::None) return false;
  heldFor_ += dt;
  if (heldFor_ < nextRepeat_) return false;
  // One step a frame at most, so a long frame does not race through a menu.
  nextRepeat_ = heldFor_ + REPEAT_INTERVAL;
  return Events().Navigate(held);
}

bool PointerRouter::Submit() { return Events().Submit(); }
bool PointerRouter::Cancel() { return Events().Cancel(); }

}  // namespace nk::desktop
