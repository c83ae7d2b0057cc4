// Toggle: an on/off control; a click or submit flips it and raises onValueChanged. Its check
// mark graphic shows while it is on.
#pragma once
#include "platform/core/persistent_call.h"
#include "platform/ui/selectable.h"

namespace nk {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  NK_COMPONENT(Toggle)
 public:
  static void Reflect(TypeBuilder<Toggle>& t);

  bool isOn = true;
  Ref<Graphic> graphic;  // the check mark
  SceneEvent<bool> onValueChanged;

  // Raises onValueChanged when the value changes.
  void SetIsOn(bool value);
  void SetIsOnWithoutNotify(bool value);
  // Flips it as a click would (only while active and interactable).
  void Flip();

  void UpdateVisuals() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
};

}  // namespace nk
