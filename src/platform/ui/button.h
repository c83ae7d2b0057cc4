// Button: runs onClick when clicked with the primary button (down and up over it) or
// submitted by navigation, while it is active and interactable. onClick holds the persistent
// calls of the scene data and listeners added in code.
#pragma once
#include "platform/core/persistent_call.h"
#include "platform/ui/selectable.h"

namespace nk {

class Button : public Selectable, public IPointerClickHandler, public ISubmitHandler {
  NK_COMPONENT(Button)
 public:
  static void Reflect(TypeBuilder<Button>& t) { ReflectButton(t); }
  template <class T>
  static void ReflectButton(TypeBuilder<T>& t) {
    t.Default("onClick", &Button::onClick);
    t.Method("Press", &Button::Press);
    ReflectSelectable(t);
  }

  UnityEvent onClick;

  // The click itself; nothing when inactive or not interactable.
  void Press();
  void OnPointerClick(PointerEventData& e) override;
  void OnSubmit(BaseEventData& e) override;
};

}  // namespace nk
