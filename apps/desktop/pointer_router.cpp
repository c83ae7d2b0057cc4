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
  if (!enabled) {
    // Locking the cursor cancels a press in progress: it ends off the screen, so the later
    // release of the real button clicks nothing and nothing stays pressed in the UI.
    bool any = false;
    for (bool p : pressed_) any = any || p;
    if (any) {
      Events().PointerMove({-1e6f, -1e6f});
      for (size_t i = 0; i < pressed_.size(); ++i)
        if (pressed_[i]) Events().PointerUp(static_cast<PointerButton>(i));
      pressed_.fill(false);
    }
    if (inside_ || any) Events().PointerLeave();
  }
  inside_ = false;
}

void PointerRouter::MouseMotion(Vector2 windowPoints) {
  if (!enabled_) return;
  inside_ = true;
  Events().PointerMove(ToScreen(windowPoints));
}

void PointerRouter::MouseButton(PointerButton button, bool down) {
  auto& was = pressed_[static_cast<size_t>(button)];
  if (!enabled_ || down == was) return;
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
