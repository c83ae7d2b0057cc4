// InputSystem: folds device, scripted and touch input into one snapshot per frame.
#include "platform/input/input_system.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/log.h"

namespace nk {
namespace {

constexpr std::array<std::string_view, 5> AXIS_NAMES = {"Horizontal", "Vertical", "Mouse X", "Mouse Y",
                                                        "Mouse ScrollWheel"};
enum AxisId { AXIS_HORIZONTAL, AXIS_VERTICAL, AXIS_MOUSE_X, AXIS_MOUSE_Y, AXIS_SCROLL };

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }

}  // namespace

void InputSystem::SetScreenSize(float width, float height) {
  if (width > 0 && height > 0) screenSize_ = {width, height};
}

// ---------------------------------------------------------------- feeding

void InputSystem::OnKey(Key k, bool down) {
  if (k == Key::None) return;
  deviceKeys_.Set(Index(k), down);
}

void InputSystem::OnMouseMotion(Vector2 windowPosition, Vector2 windowDelta) {
  if (!Finite(windowPosition) || !Finite(windowDelta)) return;
  devicePosition_ = {windowPosition.x, screenSize_.y - windowPosition.y};
  pendingDelta_ += Vector2(windowDelta.x, -windowDelta.y);
}

void InputSystem::OnGamepadConnected(bool connected) {
  padConnected_ = connected;
  if (!connected) {
    devicePad_.ReleaseAll();
    deviceSticks_[0] = deviceSticks_[1] = {0, 0};
    deviceTriggers_[0] = deviceTriggers_[1] = 0;
  }
}

void InputSystem::OnGamepadStick(GamepadStick s, Vector2 value) {
  deviceSticks_[Index(s)] = Finite(value) ? glm::clamp(value, Vector2(-1), Vector2(1)) : Vector2(0);
}

void InputSystem::OnGamepadTrigger(GamepadTrigger t, float value) {
  deviceTriggers_[Index(t)] = std::isfinite(value) ? math::Clamp01(value) : 0.0f;
}

void InputSystem::OnFocusLost() {
  deviceKeys_.ReleaseAll();
  devicePad_.ReleaseAll();
  touch_.ReleaseAll();
  pendingDelta_ = {0, 0};
}

// ---------------------------------------------------------------- scripts

void InputSystem::InjectKeyUp(Key k) {
  injectedKeys_.Release(Index(k));
  std::erase_if(keyHolds_, [&](const Timed& t) { return t.id == static_cast<int>(k); });
}

void InputSystem::InjectKeyTap(Key k) {
  injectedKeys_.Press(Index(k));
  injectedKeys_.Release(Index(k));
}

void InputSystem::InjectKeyHold(Key k, float seconds) {
  if (k == Key::None) return;
  keyHolds_.push_back(Timed{static_cast<int>(k), 0, {0, 0}, seconds});
}

void InputSystem::InjectMouseDelta(Vector2 pixels, int frames) {
  if (frames > 0 && Finite(pixels)) motionScripts_.push_back(MotionScript{pixels, frames});
}

void InputSystem::InjectGamepadStick(GamepadStick s, Vector2 value, float seconds) {
  if (!Finite(value)) return;
  std::erase_if(stickScripts_, [&](const Timed& t) { return t.id == static_cast<int>(s); });
  stickScripts_.push_back(Timed{static_cast<int>(s), 0, glm::clamp(value, Vector2(-1), Vector2(1)), seconds});
}

void InputSystem::InjectAxis(std::string_view axis, float value, float seconds) {
  int id = AxisIndex(axis);
  if (id < 0 || !std::isfinite(value)) return;
  std::erase_if(axisScripts_, [&](const Timed& t) { return t.id == id; });
  axisScripts_.push_back(Timed{id, value, {0, 0}, seconds});
}

void InputSystem::ClearInjected() {
  // Fresh sources: a scripted tap not yet seen is dropped too, and what was held reads as up.
  injectedKeys_ = {};
  injectedPad_ = {};
  keyHolds_.clear();
  stickScripts_.clear();
  axisScripts_.clear();
  motionScripts_.clear();
}

bool InputSystem::TakeTimed(Timed& t) {
  if (t.remaining <= 0) {
    if (t.started) return false;
    t.started = true;
    return true;
  }
  // A quarter frame of slack, so that summing 1/60 s steps in floats ends a 2 s hold after
  // exactly 120 frames rather than 119 or 121.
  if (t.started && t.remaining <= 0.25f * frameDt_) return false;
  t.started = true;
  t.remaining -= frameDt_;
  return true;
}

// ---------------------------------------------------------------- the frame

void InputSystem::InputPhase(float unscaledDt) {
  frameDt_ = std::max(0.0f, unscaledDt);

  keysBefore_ = keysNow_;
  keysNow_ = deviceKeys_.held() | injectedKeys_.held();
  std::erase_if(keyHolds_, [&](Timed& t) {
    if (!TakeTimed(t)) return true;
    keysNow_.set(static_cast<size_t>(t.id));
    return false;
  });

  Vector2 rawSticks[2] = {deviceSticks_[0], deviceSticks_[1]};
  std::erase_if(stickScripts_, [&](Timed& t) {
    if (!TakeTimed(t)) return true;
    rawSticks[t.id] = t.vec;
    return false;
  });
  for (int i = 0; i < 2; ++i) {
    sticks_[i] = ApplyDeadZone(rawSticks[i]);
    triggers_[i] = deviceTriggers_[i];
  }
  padBefore_ = padNow_;
  padNow_ = devicePad_.held() | injectedPad_.held();
  // Triggers count as buttons past the threshold, whether the pad reports them as axes or keys.
  if (triggers_[0] >= settings_.triggerPressThreshold) padNow_.set(Index(GamepadButton::LeftTrigger));
  if (triggers_[1] >= settings_.triggerPressThreshold) padNow_.set(Index(GamepadButton::RightTrigger));

  mousePosition_ = devicePosition_;
  mouseDelta_ = pendingDelta_;
  pendingDelta_ = {0, 0};
  std::erase_if(motionScripts_, [&](MotionScript& m) {
    mouseDelta_ += m.delta;
    return --m.frames <= 0;
  });
  mouseScroll_ = pendingScroll_;
  pendingScroll_ = {0, 0};

  touch_.BeginFrame();
  ApplyModal();

  std::fill(std::begin(axisOverridden_), std::end(axisOverridden_), false);
  std::erase_if(axisScripts_, [&](Timed& t) {
    if (!TakeTimed(t)) return true;
    if (modal_) return false;
    axisOverridden_[t.id] = true;
    axisOverride_[t.id] = t.value;
    return false;
  });

  // Ease the key part of the movement axes: rise at the sensitivity, fall back at the gravity,
  // and jump through zero when the direction reverses instead of drifting back first.
  const float targets[2] = {KeyAxis("MoveLeft", "MoveRight"), KeyAxis("MoveBack", "MoveForward")};
  for (int i = 0; i < 2; ++i) {
    float& v = smoothKeys_[i];
    float target = targets[i];
    if (target != 0 && Sign(v) == -Sign(target)) v = 0;
    float rate = target == 0 ? settings_.axisGravity : settings_.axisSensitivity;
    v = math::MoveTowards(v, target, rate * frameDt_);
  }

  deviceKeys_.EndFrame();
  injectedKeys_.EndFrame();
  devicePad_.EndFrame();
  injectedPad_.EndFrame();
  touch_.EndFrame();
}

Vector2 InputSystem::ApplyDeadZone(Vector2 v) const {
  float len = glm::length(v);
  float dz = math::Clamp(settings_.stickDeadZone, 0.0f, 0.95f);
  if (len <= dz) return {0, 0};
  float scaled = std::min(1.0f, (len - dz) / (1.0f - dz));
  return v * (scaled / len);
}

std::string InputSystem::KeyLabel(Key k) const {
  if (keyLabel) {
    std::string label = keyLabel(k);
    if (!label.empty()) return label;
  }
  return std::string(KeyName(k));
}

void InputSystem::BeginModal(std::vector<std::string> passActions) {
  modal_ = true;
  passActions_ = std::move(passActions);
}

void InputSystem::EndModal() {
  modal_ = false;
  passActions_.clear();
  swallowHeld_ = true;
}

bool InputSystem::Passes(std::string_view action) const {
  return !modal_ || std::find(passActions_.begin(), passActions_.end(), action) != passActions_.end();
}

bool InputSystem::TouchHeld(std::string_view action) const { return Passes(action) && touch_.Held(action); }
bool InputSystem::TouchHeldBefore(std::string_view action) const { return Passes(action) && touch_.HeldBefore(action); }

void InputSystem::ApplyModal() {
  if (swallowHeld_) {
    swallowHeld_ = false;
    swallowedKeys_ = keysNow_;
    swallowedPad_ = padNow_;
  }
  swallowedKeys_ &= keysNow_;
  swallowedPad_ &= padNow_;
  keysNow_ &= ~swallowedKeys_;
  padNow_ &= ~swallowedPad_;
  if (!modal_) return;
  std::bitset<KEY_CODE_COUNT> keys;
  std::bitset<GAMEPAD_BUTTON_COUNT> pad;
  for (const std::string& a : passActions_) {
    if (const ActionBinding* b = bindings_.Find(a)) {
      for (Key k : b->keys)
        if (Index(k) < KEY_CODE_COUNT) keys.set(Index(k));
      for (GamepadButton g : b->gamepad) pad.set(Index(g));
    }
  }
  keysNow_ &= keys;
  padNow_ &= pad;
  for (int i = 0; i < 2; ++i) {
    sticks_[i] = {0, 0};
    triggers_[i] = 0;
  }
  mouseDelta_ = {0, 0};
  mouseScroll_ = {0, 0};
}

// ---------------------------------------------------------------- queries

bool InputSystem::GetKey(Key k) const {
  size_t i = Index(k);
  return i < KEY_CODE_COUNT && keysNow_.test(i);
}

bool InputSystem::GetKeyDown(Key k) const {
  size_t i = Index(k);
  return i < KEY_CODE_COUNT && keysNow_.test(i) && !keysBefore_.test(i);
}

bool InputSystem::GetKeyUp(Key k) const {
  size_t i = Index(k);
  return i < KEY_CODE_COUNT && !keysNow_.test(i) && keysBefore_.test(i);
}

bool InputSystem::Bound(const ActionBinding& b, const std::bitset<KEY_CODE_COUNT>& keys,
                        const std::bitset<GAMEPAD_BUTTON_COUNT>& pad) const {
  for (Key k : b.keys)
    if (Index(k) < KEY_CODE_COUNT && keys.test(Index(k))) return true;
  for (GamepadButton g : b.gamepad)
    if (pad.test(Index(g))) return true;
  return false;
}

bool InputSystem::ActionNow(std::string_view action) const {
  const ActionBinding* b = bindings_.Find(action);
  if (!b && std::find(warnedNames_.begin(), warnedNames_.end(), action) == warnedNames_.end()) {
    // Touch buttons may carry actions with no keys; only a name nobody knows is a mistake.
    if (!touch_.Held(action)) {
      warnedNames_.emplace_back(action);
      Log::Warning("input", "no binding for action \"" + std::string(action) + "\"");
    }
  }
  return (b && Bound(*b, keysNow_, padNow_)) || TouchHeld(action);
}

bool InputSystem::ActionBefore(std::string_view action) const {
  const ActionBinding* b = bindings_.Find(action);
  return (b && Bound(*b, keysBefore_, padBefore_)) || TouchHeldBefore(action);
}

float InputSystem::KeyAxis(std::string_view negative, std::string_view positive) const {
  float v = 0;
  if (const ActionBinding* b = bindings_.Find(positive); (b && Bound(*b, keysNow_, padNow_)) || TouchHeld(positive))
    v += 1;
  if (const ActionBinding* b = bindings_.Find(negative); (b && Bound(*b, keysNow_, padNow_)) || TouchHeld(negative))
    v -= 1;
  return v;
}

int InputSystem::AxisIndex(std::string_view axis) const {
  for (size_t i = 0; i < AXIS_NAMES.size(); ++i)
    if (AXIS_NAMES[i] == axis) return static_cast<int>(i);
  if (std::find(warnedNames_.begin(), warnedNames_.end(), axis) == warnedNames_.end()) {
    warnedNames_.emplace_back(axis);
    Log::Warning("input", "unknown axis \"" + std::string(axis) + "\"");
  }
  return -1;
}

float InputSystem::AxisValue(int axis, bool raw) const {
  if (axis < 0) return 0;
  if (axisOverridden_[axis]) return axisOverride_[axis];
  const Vector2 stick = sticks_[0] + (modal_ ? Vector2(0, 0) : touch_.moveStick());
  switch (axis) {
    case AXIS_HORIZONTAL:
      return math::Clamp((raw ? KeyAxis("MoveLeft", "MoveRight") : smoothKeys_[0]) + stick.x, -1, 1);
    case AXIS_VERTICAL:
      return math::Clamp((raw ? KeyAxis("MoveBack", "MoveForward") : smoothKeys_[1]) + stick.y, -1, 1);
    case AXIS_MOUSE_X:
      return (mouseDelta_.x + (modal_ ? 0.0f : touch_.lookDelta().x)) * settings_.mouseAxisScale +
             sticks_[1].x * settings_.stickLookRate * frameDt_;
    case AXIS_MOUSE_Y:
      return (mouseDelta_.y + (modal_ ? 0.0f : touch_.lookDelta().y)) * settings_.mouseAxisScale +
             sticks_[1].y * settings_.stickLookRate * frameDt_;
    case AXIS_SCROLL:
      return mouseScroll_.y;
    default:
      return 0;
  }
}

float InputSystem::GetAxis(std::string_view axis) const { return AxisValue(AxisIndex(axis), false); }

float InputSystem::GetAxisRaw(std::string_view axis) const { return AxisValue(AxisIndex(axis), true); }

}  // namespace nk
