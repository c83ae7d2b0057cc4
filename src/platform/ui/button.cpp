// Button clicks and submits.
#include "platform/ui/button.h"

namespace nk {

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

NK_REGISTER_COMPONENT(Button)

}  // namespace nk
