// OnScreenStick: writes its tilt into the input system's touch controls.
#include "platform/input/on_screen_stick.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/input/input_system.h"

namespace nk {

void OnScreenStick::SetValue(Vector2 tilt) {
  if (!std::isfinite(tilt.x) || !std::isfinite(tilt.y)) tilt = {0, 0};
  float len = glm::length(tilt);
  value_ = len > 1 ? tilt / len : tilt;
  if (mode == OnScreenStickMode::Move) gameObject()->world()->Service<InputSystem>().touch().SetMoveStick(value_);
}

void OnScreenStick::Update() {
  // A look stick is a rate: it adds motion each frame it is held, in real time so that a
  // slowed game does not slow the view.
  if (mode != OnScreenStickMode::Look || value_ == Vector2(0, 0)) return;
  gameObject()->world()->Service<InputSystem>().touch().AddLookDelta(value_ * lookRate * Time::unscaledDeltaTime());
}

NK_REGISTER_COMPONENT(OnScreenStick)

}  // namespace nk
