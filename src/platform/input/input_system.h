// InputSystem: the keys, mouse, gamepad, touch controls and actions of the current frame.
#pragma once
#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/world.h"
#include "platform/input/button_source.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_types.h"
#include "platform/input/touch_controls.h"

namespace nk {

struct InputSettings {
  float mouseAxisScale = 0.1f;       // "Mouse X"/"Mouse Y" per pixel of motion
  float stickLookRate = 120.0f;      // "Mouse X"/"Mouse Y" per second at full right stick
  float stickDeadZone = 0.15f;       // radial, rescaled so the stick still reaches 1
  float triggerPressThreshold = 0.5f;
  float axisSensitivity = 3.0f;      // GetAxis: how fast a key's axis rises, per second
  float axisGravity = 3.0f;          // GetAxis: how fast it falls back once released
};

// Devices (the desktop front end) and scripts (tests, the console) feed it between frames; it
// takes one snapshot at the input phase, so everything the frame reads agrees, and edges
// (down, up) hold for exactly that frame. Screen coordinates are pixels from the bottom-left
// corner, y up, like viewport points.
class InputSystem : public WorldService {
 public:
  explicit InputSystem(World&) {}
  int Order() const override { return -100; }
  void InputPhase(float unscaledDt) override;

  // ---- this frame
  bool GetKey(Key k) const;
  bool GetKeyDown(Key k) const;
  bool GetKeyUp(Key k) const;
  bool GetMouseButton(MouseButton b) const { return GetKey(KeyOf(b)); }
  bool GetMouseButtonDown(MouseButton b) const { return GetKeyDown(KeyOf(b)); }
  bool GetMouseButtonUp(MouseButton b) const { return GetKeyUp(KeyOf(b)); }
  bool anyKey() const { return keysNow_.any() || padNow_.any(); }
  bool anyKeyDown() const { return (keysNow_ & ~keysBefore_).any() || (padNow_ & ~padBefore_).any(); }
  Vector2 mousePosition() const { return mousePosition_; }
  Vector2 mouseDelta() const { return mouseDelta_; }
  Vector2 mouseScroll() const { return mouseScroll_; }
  // "Horizontal", "Vertical" (−1..1: bound keys, left stick, touch stick), "Mouse X",
  // "Mouse Y" (mouse motion, right stick, touch look), "Mouse ScrollWheel". GetAxis eases key
  // input in and out; GetAxisRaw does not.
  float GetAxis(std::string_view axis) const;
  float GetAxisRaw(std::string_view axis) const;

  bool gamepadConnected() const { return padConnected_; }
  bool GetGamepadButton(GamepadButton b) const { return padNow_.test(Index(b)); }
  bool GetGamepadButtonDown(GamepadButton b) const { return padNow_.test(Index(b)) && !padBefore_.test(Index(b)); }
  bool GetGamepadButtonUp(GamepadButton b) const { return !padNow_.test(Index(b)) && padBefore_.test(Index(b)); }
  // After the dead zone; y up (pushed forward).
  Vector2 GetGamepadStick(GamepadStick s) const { return sticks_[static_cast<int>(s)]; }
  float GetGamepadTrigger(GamepadTrigger t) const { return triggers_[static_cast<int>(t)]; }

  // Named actions through the binding table, the pad and the on-screen buttons.
  bool GetAction(std::string_view action) const { return ActionNow(action); }
  bool GetActionDown(std::string_view action) const { return ActionNow(action) && !ActionBefore(action); }
  bool GetActionUp(std::string_view action) const { return !ActionNow(action) && ActionBefore(action); }

  // What a key is called on the player's keyboard (its layout decides: the physical key of W
  // reads "Z" on a French one). The desktop sets it; without it the key's own name is used.
  std::function<std::string(Key)> keyLabel;
  std::string KeyLabel(Key k) const;

  InputBindings& bindings() { return bindings_; }
  const InputBindings& bindings() const { return bindings_; }
  void SetBindings(InputBindings b) { bindings_ = std::move(b); }
  TouchControls& touch() { return touch_; }
  InputSettings& settings() { return settings_; }
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(float width, float height);

  // ---- a modal screen (the pause menu): while one is up the game reads nothing but the
  // actions it lets through. Other keys, buttons, the mouse's motion and wheel, sticks,
  // triggers, touch controls and scripted axes read as untouched, so no game control acts
  // beneath it. Keys and buttons still held when it ends count again only once let go, so the
  // press that closed it does nothing more. The UI's own pointer and navigation are not
  // input of this system and go on working.
  void BeginModal(std::vector<std::string> passActions);
  void EndModal();
  bool modal() const { return modal_; }

  // ---- cursor, as the game wants it; the desktop applies it to the window
  CursorLockMode cursorLockState() const { return lockState_; }
  void SetCursorLockState(CursorLockMode m) { lockState_ = m; }
  bool cursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool v) { cursorVisible_ = v; }

  // ---- fed by the device between frames (window coordinates: top-left origin, y down)
  void OnKey(Key k, bool down);
  void OnMouseButton(MouseButton b, bool down) { OnKey(KeyOf(b), down); }
  void OnMouseMotion(Vector2 windowPosition, Vector2 windowDelta);
  void OnMouseWheel(Vector2 delta) { pendingScroll_ += delta; }
  void OnGamepadConnected(bool connected);
  void OnGamepadButton(GamepadButton b, bool down) { devicePad_.Set(Index(b), down); }
  // y up (forward); SDL reports y down, so the front end flips it.
  void OnGamepadStick(GamepadStick s, Vector2 value);
  void OnGamepadTrigger(GamepadTrigger t, float value);
  // The window lost focus: the keys held now will never report their release.
  void OnFocusLost();

  // ---- scripted input (tests, the console): works alongside the device
  void InjectKeyDown(Key k) { injectedKeys_.Press(Index(k)); }
  // Also ends a timed hold of the key.
  void InjectKeyUp(Key k);
  // Down in the next frame, up in the one after.
  void InjectKeyTap(Key k);
  // Held for the next `seconds` of real time (2 s at 60 frames a second: 120 frames).
  void InjectKeyHold(Key k, float seconds);
  // Mouse motion (y up) added in each of the next `frames` frames.
  void InjectMouseDelta(Vector2 pixels, int frames = 1);
  void InjectMousePosition(Vector2 pixels) { mousePosition_ = devicePosition_ = pixels; }
  void InjectScroll(Vector2 delta) { pendingScroll_ += delta; }
  void InjectGamepadButtonDown(GamepadButton b) { injectedPad_.Press(Index(b)); }
  void InjectGamepadButtonUp(GamepadButton b) { injectedPad_.Release(Index(b)); }
  // The stick reads `value` (before the dead zone) for the next `seconds`.
  void InjectGamepadStick(GamepadStick s, Vector2 value, float seconds);
  // The axis reads exactly `value` for the next `seconds` (≤ 0: the next frame only).
  void InjectAxis(std::string_view axis, float value, float seconds);
  // Drops every scripted key, motion and axis.
  void ClearInjected();

 private:
  template <class E>
  static size_t Index(E e) { return static_cast<size_t>(e); }
  struct Timed {
    int id;           // key, stick or axis index
    float value;
    Vector2 vec;
    float remaining;  // seconds; ≤ 0 means one frame
    bool started = false;
  };
  struct MotionScript {
    Vector2 delta;
    int frames;
  };
  bool ActionNow(std::string_view action) const;
  bool Passes(std::string_view action) const;
  bool TouchHeld(std::string_view action) const;
  bool TouchHeldBefore(std::string_view action) const;
  // Limits this frame's snapshot to what a modal screen lets through, and holds back what
  // was held when the last one ended.
  void ApplyModal();
  bool ActionBefore(std::string_view action) const;
  bool Bound(const ActionBinding& b, const std::bitset<KEY_CODE_COUNT>& keys,
             const std::bitset<GAMEPAD_BUTTON_COUNT>& pad) const;
  float KeyAxis(std::string_view negative, std::string_view positive) const;
  int AxisIndex(std::string_view axis) const;
  float AxisValue(int axis, bool raw) const;
  bool TakeTimed(Timed& t);
  Vector2 ApplyDeadZone(Vector2 v) const;

  InputBindings bindings_ = InputBindings::Defaults();
  InputSettings settings_;
  TouchControls touch_;
  Vector2 screenSize_{1280, 720};
  CursorLockMode lockState_ = CursorLockMode::None;
  bool cursorVisible_ = true;

  // Sources.
  ButtonSource<KEY_CODE_COUNT> deviceKeys_, injectedKeys_;
  ButtonSource<GAMEPAD_BUTTON_COUNT> devicePad_, injectedPad_;
  std::vector<Timed> keyHolds_, stickScripts_, axisScripts_;
  std::vector<MotionScript> motionScripts_;
  Vector2 devicePosition_{0, 0}, pendingDelta_{0, 0}, pendingScroll_{0, 0};
  Vector2 deviceSticks_[2] = {{0, 0}, {0, 0}};
  float deviceTriggers_[2] = {0, 0};
  bool padConnected_ = false;

  // The frame's snapshot.
  std::bitset<KEY_CODE_COUNT> keysNow_, keysBefore_;
  std::bitset<GAMEPAD_BUTTON_COUNT> padNow_, padBefore_;
  Vector2 mousePosition_{0, 0}, mouseDelta_{0, 0}, mouseScroll_{0, 0};
  Vector2 sticks_[2] = {{0, 0}, {0, 0}};
  float triggers_[2] = {0, 0};
  float smoothKeys_[2] = {0, 0};   // eased key part of Horizontal and Vertical
  float axisOverride_[5] = {};
  bool axisOverridden_[5] = {};
  float frameDt_ = 0;
  bool modal_ = false;
  bool swallowHeld_ = false;
  std::vector<std::string> passActions_;
  std::bitset<KEY_CODE_COUNT> swallowedKeys_;
  std::bitset<GAMEPAD_BUTTON_COUNT> swallowedPad_;
  mutable std::vector<std::string> warnedNames_;
};

}  // namespace nk
