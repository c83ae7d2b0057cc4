// On-screen touch controls: stick, look drag and buttons with the same tap rule as keys.
#include "platform/input/touch_controls.h"

#include <cmath>

namespace nk {

void TouchControls::SetMoveStick(Vector2 value) {
  if (!std::isfinite(value.x) || !std::isfinite(value.y)) value = {0, 0};
  float len = glm::length(value);
  moveStick_ = len > 1.0f ? value / len : value;
}

TouchControls::Button& TouchControls::Entry(std::string_view action) {
  for (Button& b : buttons_)
    if (b.action == action) return b;
  buttons_.push_back(Button{std::string(action)});
  return buttons_.back();
}

const TouchControls::Button* TouchControls::FindButton(std::string_view action) const {
  for (const Button& b : buttons_)
    if (b.action == action) return &b;
  return nullptr;
}

void TouchControls::SetButton(std::string_view action, bool pressed) {
  Button& b = Entry(action);
  if (pressed) {
    b.held = true;
    b.pressedSinceFrame = true;
    b.releasePending = false;
  } else if (b.pressedSinceFrame) {
    // Pressed and let go between two frames: keep it for one frame so the tap counts.
    b.releasePending = true;
  } else {
    b.held = false;
  }
}

void TouchControls::Tap(std::string_view action) {
  SetButton(action, true);
  SetButton(action, false);
}

bool TouchControls::Held(std::string_view action) const {
  const Button* b = FindButton(action);
  return b && b->now;
}

bool TouchControls::HeldBefore(std::string_view action) const {
  const Button* b = FindButton(action);
  return b && b->before;
}

void TouchControls::ReleaseAll() {
  for (Button& b : buttons_) SetButton(b.action, false);
  moveStick_ = {0, 0};
  pendingLook_ = {0, 0};
}

void TouchControls::BeginFrame() {
  for (Button& b : buttons_) {
    b.before = b.now;
    b.now = b.held;
  }
  lookDelta_ = pendingLook_;
  pendingLook_ = {0, 0};
}

void TouchControls::EndFrame() {
  for (Button& b : buttons_) {
    if (b.releasePending) b.held = false;
    b.releasePending = false;
    b.pressedSinceFrame = false;
  }
}

}  // namespace nk
