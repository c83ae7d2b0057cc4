// OnScreenButton: presses and releases its action on the input system's touch controls.
#include "platform/input/on_screen_button.h"

#include "platform/input/input_system.h"

namespace nk {

void OnScreenButton::Press() {
  if (action.empty() || !isActiveAndEnabled()) return;
  pressed_ = true;
  gameObject()->world()->Service<InputSystem>().touch().SetButton(action, true);
}

void OnScreenButton::Release() {
  if (!pressed_) return;
  pressed_ = false;
  gameObject()->world()->Service<InputSystem>().touch().SetButton(action, false);
}

void OnScreenButton::Tap() {
  if (action.empty() || !isActiveAndEnabled()) return;
  gameObject()->world()->Service<InputSystem>().touch().Tap(action);
}

NK_REGISTER_COMPONENT(OnScreenButton)

}  // namespace nk
