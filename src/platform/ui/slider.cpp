// Slider values, pointer dragging, navigation steps and the fill and handle.
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace nk {

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Default("minValue", &Slider::minValue);
  t.Default("maxValue", &Slider::maxValue);
  t.Default("wholeNumbers", &Slider::wholeNumbers);
  t.Default("value", &Slider::value_);
  t.Default("direction", &Slider::direction);
  t.Default("fillRect", &Slider::fillRect);
  t.Default("handleRect", &Slider::handleRect);
  t.Default("onValueChanged", &Slider::onValueChanged);
  t.Method("SetValue", &Slider::SetValue);
  t.Method("SetNormalizedValue", &Slider::SetNormalizedValue);
  ReflectSelectable(t);
}

float Slider::ClampValue(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) {
    float wlo = std::ceil(lo), whi = std::floor(hi);
    // A range with no whole number inside keeps the plain clamp.
    if (wlo <= whi) v = std::clamp(std::round(v), wlo, whi);
  }
  return v;
}

float Slider::stepSize() const { return wholeNumbers ? 1.0f : std::fabs(maxValue - minValue) * 0.1f; }

void Slider::Set(float v, bool notify) {
  v = ClampValue(v);
  bool changed = v != value_;
  value_ = v;
  UpdateVisuals();
  if (changed && notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  if (minValue == maxValue) return 0;
  return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float v) {
  if (std::isnan(v)) return;
  SetValue(minValue + (maxValue - minValue) * std::clamp(v, 0.0f, 1.0f));
}

int Slider::axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  Selectable::UpdateVisuals();
  float n = normalizedValue();
  int a = axis();
  if (RectTransform* fill = fillRect.Get()) {
    auto* img = fill->GetComponent<Image>();
    if (img && img->type == ImageType::Filled) {
      img->SetFillAmount(n);
    } else {
      Vector2 mn(0, 0), mx(1, 1);
      mn[a] = reversed() ? 1 - n : 0;
      mx[a] = reversed() ? 1 : n;
      fill->SetAnchors(mn, mx);
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    Vector2 mn(0, 0), mx(1, 1);
    mn[a] = mx[a] = reversed() ? 1 - n : n;
    handle->SetAnchors(mn, mx);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  // Data may give a value outside the range.
  Set(value_, false);
}

void Slider::SetFromPointer(const PointerEventData& e) {
  // The handle or fill moves inside its parent's rectangle; that is the track.
  RectTransform* track = nullptr;
  if (RectTransform* h = handleRect.Get()) track = h->parentRect();
  if (!track)
    if (RectTransform* f = fillRect.Get()) track = f->parentRect();
  if (!track) track = GetComponent<RectTransform>();
  Vector2 local;
  if (!track || !track->ScreenPointToLocal(e.position, local)) return;
  Rect r = track->rect();
  int a = axis();
  float extent = r.size()[a];
  if (extent <= 0) return;
  float n = std::clamp((local[a] - r.min()[a]) / extent, 0.0f, 1.0f);
  SetNormalizedValue(reversed() ? 1 - n : n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left && IsInteractable()) SetFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) { e.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& e) {
  bool horizontal = axis() == 0;
  bool along = horizontal ? (e.moveDir == MoveDirection::Left || e.moveDir == MoveDirection::Right)
                          : (e.moveDir == MoveDirection::Up || e.moveDir == MoveDirection::Down);
  if (!along || !IsInteractable()) {
    Selectable::OnMove(e);
    return;
  }
  bool increase = e.moveDir == MoveDirection::Right || e.moveDir == MoveDirection::Up;
  if (reversed()) increase = !increase;
  // Stepping in normalised terms keeps the direction right when min is above max.
  float step = stepSize() * (maxValue >= minValue ? 1.0f : -1.0f);
  SetValue(value_ + (increase ? step : -step));
  e.Use();
}

NK_REGISTER_COMPONENT(Slider)

}  // namespace nk
