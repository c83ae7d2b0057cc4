// OnScreenButton: a touch control that holds a named action while it is pressed.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

// The UI's pointer down/up (or a persistent call in scene data) calls Press and Release; the
// action then reads exactly as if its key were held.
class OnScreenButton : public Component {
  NK_COMPONENT(OnScreenButton)
 public:
  static void Reflect(TypeBuilder<OnScreenButton>& t) {
    t.Field("action", &OnScreenButton::action);
    t.Method("Press", &OnScreenButton::Press);
    t.Method("Release", &OnScreenButton::Release);
    t.Method("Tap", &OnScreenButton::Tap);
    t.ReadOnly("IsPressed", &OnScreenButton::isPressed);
  }
  std::string action;

  void Press();
  void Release();
  // Pressed for one frame.
  void Tap();
  bool isPressed() const { return pressed_; }
  // A hidden or removed button must not stay held.
  void OnDisable() override { Release(); }

 private:
  bool pressed_ = false;
};

}  // namespace nk
