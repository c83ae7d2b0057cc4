// FirstPersonInput: the walking player's input state — move, look, jump, sprint, cursor flags.
#pragma once
#include <cstdint>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

// Gathered once per frame from the input system's axes and actions, whichever of this and the
// controller runs first, so the order of the two components on the body does not matter.
// The game reads and writes it: the player script zeroes `look` and sets both cursor flags
// when it switches views.
class FirstPersonInput : public Component {
  NK_COMPONENT(FirstPersonInput)
 public:
  static void Reflect(TypeBuilder<FirstPersonInput>& t) {
    t.Default("cursorLocked", &FirstPersonInput::cursorLocked);
    t.Default("cursorInputForLook", &FirstPersonInput::cursorInputForLook);
    t.Default("move", &FirstPersonInput::move);
    t.Default("look", &FirstPersonInput::look);
    t.Default("jump", &FirstPersonInput::jump);
    t.Default("sprint", &FirstPersonInput::sprint);
    t.Method("ApplyCursorState", &FirstPersonInput::ApplyCursorState);
  }

  // x right, y forward; no longer than 1 once the controller reads it.
  Vector2 move{0, 0};
  // This frame's look motion ("Mouse X", "Mouse Y"); zero while cursorInputForLook is off.
  Vector2 look{0, 0};
  // Jump went down this frame.
  bool jump = false;
  // Sprint is held.
  bool sprint = false;
  // The cursor is captured while walking: applied at start and when the window gets focus back.
  bool cursorLocked = true;
  // Mouse motion turns the view.
  bool cursorInputForLook = true;

  // Reads this frame's input; later calls in the same frame do nothing.
  void Refresh();
  // Locks and hides the cursor when cursorLocked, frees and shows it otherwise.
  void ApplyCursorState();

  void Start() override { ApplyCursorState(); }
  void Update() override { Refresh(); }
  void OnApplicationPause(bool paused) override;

 private:
  int64_t refreshedFrame_ = -1;
};

}  // namespace nk
