// Toggle value changes and the check mark.
#include "platform/ui/toggle.h"

#include "platform/ui/graphic.h"

namespace nk {

void Toggle::Reflect(TypeBuilder<Toggle>& t) {
  t.Default("isOn", &Toggle::isOn);
  t.Default("graphic", &Toggle::graphic);
  t.Default("onValueChanged", &Toggle::onValueChanged);
  t.Method("SetIsOn", &Toggle::SetIsOn);
  t.Method("Flip", &Toggle::Flip);
  ReflectSelectable(t);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  UpdateVisuals();
}

void Toggle::SetIsOn(bool value) {
  if (isOn == value) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn);
}

void Toggle::Flip() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn);
}

void Toggle::UpdateVisuals() {
  Selectable::UpdateVisuals();
  if (Graphic* g = graphic.Get()) g->SetRendererAlpha(isOn ? 1.0f : 0.0f);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.button == PointerButton::Left) Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

NK_REGISTER_COMPONENT(Toggle)

}  // namespace nk
