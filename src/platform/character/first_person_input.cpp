// FirstPersonInput: reads the input system into the walking player's input state.
#include "platform/character/first_person_input.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input_system.h"

namespace nk {

void FirstPersonInput::Refresh() {
  if (refreshedFrame_ == Time::frameCount()) return;
  refreshedFrame_ = Time::frameCount();
  const InputSystem& in = gameObject()->world()->Service<InputSystem>();
  move = {in.GetAxisRaw("Horizontal"), in.GetAxisRaw("Vertical")};
  // Freed cursor (menus, screens): the pointer is for clicking, not turning; nothing stale
  // from before carries over either.
  look = cursorInputForLook ? Vector2(in.GetAxisRaw("Mouse X"), in.GetAxisRaw("Mouse Y")) : Vector2(0, 0);
  jump = in.GetActionDown("Jump");
  sprint = in.GetAction("Sprint");
}

void FirstPersonInput::ApplyCursorState() {
  InputSystem& in = gameObject()->world()->Service<InputSystem>();
  in.SetCursorLockState(cursorLocked ? CursorLockMode::Locked : CursorLockMode::None);
  in.SetCursorVisible(!cursorLocked);
}

void FirstPersonInput::OnApplicationPause(bool paused) {
  // The window manager frees the pointer on focus loss; take it back on return.
  if (!paused && isActiveAndEnabled()) ApplyCursorState();
}

NK_REGISTER_COMPONENT(FirstPersonInput)

}  // namespace nk
