// Slider: a value between minValue and maxValue (whole numbers when asked), set by pointer
// press and drag along its direction or by navigation along its axis. Its fill and handle
// follow the value; onValueChanged reports each change.
#pragma once
#include "platform/core/persistent_call.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/selectable.h"

namespace nk {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
  NK_COMPONENT(Slider)
 public:
  static void Reflect(TypeBuilder<Slider>& t);

  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  Ref<RectTransform> fillRect;    // stretched to the value (or a filled image's amount)
  Ref<RectTransform> handleRect;  // anchored at the value
  SceneEvent<float> onValueChanged;

  float value() const { return value_; }
  // Clamped to the range and rounded for whole numbers; raises onValueChanged on a change.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float v);
  // What a value becomes: clamped to the range (either way round) and rounded when whole.
  float ClampValue(float v) const;
  // Navigation along the slider's axis moves it by this much.
  float stepSize() const;

  void UpdateVisuals() override;
  void OnEnable() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnMove(AxisEventData& e) override;

 private:
  void Set(float v, bool notify);
  void SetFromPointer(const PointerEventData& e);
  int axis() const;
  bool reversed() const;
  float value_ = 0;
};

}  // namespace nk
