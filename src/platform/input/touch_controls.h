// On-screen touch controls as plain state: a movement stick, a look drag and action buttons.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/math.h"

namespace nk {

// What the on-screen controls are doing, independent of how they are drawn. UI components (or
// tests) press the buttons and move the stick; the input system folds them into the same axes
// and actions as keys and pads, so a touch build plays through the same code paths.
class TouchControls {
 public:
  // Movement stick: x right, y forward, each −1..1, no longer than 1.
  void SetMoveStick(Vector2 value);
  Vector2 moveStick() const { return moveStick_; }
  // Look drag in pixels (y up) since the last frame; it adds up until the frame takes it.
  void AddLookDelta(Vector2 pixels) { pendingLook_ += pixels; }
  // This frame's look drag.
  Vector2 lookDelta() const { return lookDelta_; }

  // An on-screen button held down, by action name ("Jump", "Interact").
  void SetButton(std::string_view action, bool pressed);
  // A press that lasts one frame.
  void Tap(std::string_view action);
  // Held in this frame / held in the frame before (for edges).
  bool Held(std::string_view action) const;
  bool HeldBefore(std::string_view action) const;
  // Lets go of every button and centres the stick (controls hidden, focus lost).
  void ReleaseAll();

  // Frame boundary, called by the input system at its phase: snapshot, then apply held-back
  // releases for the next frame.
  void BeginFrame();
  void EndFrame();

 private:
  struct Button {
    std::string action;
    bool held = false, pressedSinceFrame = false, releasePending = false;
    bool now = false, before = false;
  };
  Button& Entry(std::string_view action);
  const Button* FindButton(std::string_view action) const;

  Vector2 moveStick_{0, 0};
  Vector2 pendingLook_{0, 0};
  Vector2 lookDelta_{0, 0};
  std::vector<Button> buttons_;
};

}  // namespace nk
