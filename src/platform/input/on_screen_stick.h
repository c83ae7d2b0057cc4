// OnScreenStick: a touch stick that moves the player or turns the view.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/input/input_types.h"

namespace nk {

enum class OnScreenStickMode { Move, Look };
NK_DESCRIBE_ENUM(OnScreenStickMode, Move, Look)

// The UI's drag handler sets the stick's tilt (−1..1 each way, y forward/up). A move stick
// feeds "Horizontal"/"Vertical"; a look stick turns the view at `lookRate` pixels of mouse
// motion per second at full tilt, so it feels like the mouse at the same sensitivity.
class OnScreenStick : public Component {
  NK_COMPONENT(OnScreenStick)
 public:
  static void Reflect(TypeBuilder<OnScreenStick>& t) {
    t.Default("mode", &OnScreenStick::mode);
    t.Default("lookRate", &OnScreenStick::lookRate);
    t.Method("Release", &OnScreenStick::Release);
    t.Method("SetX", &OnScreenStick::SetX);
    t.Method("SetY", &OnScreenStick::SetY);
  }
  OnScreenStickMode mode = OnScreenStickMode::Move;
  float lookRate = 600;

  void SetValue(Vector2 tilt);
  void SetX(float x) { SetValue({x, value_.y}); }
  void SetY(float y) { SetValue({value_.x, y}); }
  // Let go: back to the centre.
  void Release() { SetValue({0, 0}); }
  Vector2 value() const { return value_; }

  void Update() override;
  void OnDisable() override {
    if (value_ != Vector2(0, 0)) Release();
  }

 private:
  Vector2 value_{0, 0};
};

}  // namespace nk
