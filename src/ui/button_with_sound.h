// ButtonWithSound: a button that plays its sound id when clicked, and can switch its press
// animation together with its interactable flag.
#pragma once
#include <string>

#include "platform/ui/button.h"

namespace nk {

class ButtonWithSound : public Button {
  NK_COMPONENT(ButtonWithSound)
 public:
  std::string AudioName;  // a sound id of the audio manager; empty plays nothing

  bool IsInteractableAndAnimated() const { return interactable; }
  // Also enables or disables the AnimationClickDownAndUp on the same object.
  void SetIsInteractableAndAnimated(bool value);

  void OnPointerClick(PointerEventData& e) override;
  static void Reflect(TypeBuilder<ButtonWithSound>& t);
};

}  // namespace nk
