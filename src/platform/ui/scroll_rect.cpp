// Scroll view limits, normalised positions, dragging, the wheel and scrolling to an element.
#include "platform/ui/scroll_rect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace nk {

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& t) {
  t.Field("content", &ScrollRect::content);
  t.Default("viewport", &ScrollRect::viewport);
  t.Default("horizontal", &ScrollRect::horizontal);
  t.Default("vertical", &ScrollRect::vertical);
  t.Default("movementType", &ScrollRect::movementType);
  t.Default("scrollSensitivity", &ScrollRect::scrollSensitivity);
  t.Method("SetVerticalNormalizedPosition", &ScrollRect::SetVerticalNormalizedPosition);
  t.Method("SetHorizontalNormalizedPosition", &ScrollRect::SetHorizontalNormalizedPosition);
}

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

RectTransform* ScrollRect::viewRect() const {
  if (RectTransform* v = viewport.Get()) return v;
  return GetComponent<RectTransform>();
}

Rect ScrollRect::ContentBounds(const Rect& view) const {
  Rect c = content->canvasRect();
  for (int a = 0; a < 2; ++a) {
    float excess = view.size()[a] - c.size()[a];
    if (excess > 0) {
      float mn = c.min()[a] - excess * content->pivot[a];
      if (a == 0) c.x = mn, c.width = view.width;
      else c.y = mn, c.height = view.height;
    }
  }
  return c;
}

Vector2 ScrollRect::OffsetToLimits(Vector2 delta) const {
  Vector2 offset(0, 0);
  RectTransform* v = viewRect();
  if (!content || !v || movementType == ScrollMovement::Unrestricted) return offset;
  Rect view = v->canvasRect();
  Rect c = ContentBounds(view);
  bool axes[2] = {horizontal, vertical};
  for (int a = 0; a < 2; ++a) {
    if (!axes[a]) continue;
    float mn = c.min()[a] + delta[a], mx = c.max()[a] + delta[a];
    float minOffset = view.min()[a] - mn;
    float maxOffset = view.max()[a] - mx;
    if (minOffset < -0.001f) offset[a] = minOffset;
    else if (maxOffset > 0.001f) offset[a] = maxOffset;
  }
  return offset;
}

void ScrollRect::ClampContent() {
  if (!content) return;
  Vector2 offset = OffsetToLimits({0, 0});
  if (offset != Vector2(0, 0)) content->anchoredPosition += offset;
}

void ScrollRect::MoveContent(Vector2 delta) {
  if (!content) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  delta += OffsetToLimits(delta);
  if (delta == Vector2(0, 0)) return;
  content->anchoredPosition += delta;
  onValueChanged.Invoke(normalizedPosition());
}

Vector2 ScrollRect::normalizedPosition() const {
  Vector2 out(0, 0);
  RectTransform* v = viewRect();
  if (!content || !v) return out;
  Rect view = v->canvasRect();
  Rect c = ContentBounds(view);
  for (int a = 0; a < 2; ++a) {
    float hidden = c.size()[a] - view.size()[a];
    if (hidden <= 0.001f) out[a] = view.min()[a] > c.min()[a] + 0.001f ? 1.0f : 0.0f;
    else out[a] = (view.min()[a] - c.min()[a]) / hidden;
  }
  return out;
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
  RectTransform* v = viewRect();
  if (!content || !v) return;
  Rect view = v->canvasRect();
  Rect c = ContentBounds(view);
  Vector2 delta(0, 0);
  for (int a = 0; a < 2; ++a) {
    if (std::isnan(p[a])) continue;
    float hidden = c.size()[a] - view.size()[a];
    float wantMin = view.min()[a] - std::clamp(p[a], 0.0f, 1.0f) * hidden;
    delta[a] = wantMin - c.min()[a];
  }
  MoveContent(delta);
}

void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NAN, value}); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, NAN}); }

void ScrollRect::EnsureVisible(const RectTransform* element) {
  RectTransform* v = viewRect();
  if (!content || !v || !element || !element->transform()->IsChildOf(content->transform())) return;
  Rect view = v->canvasRect();
  Rect e = element->canvasRect();
  Vector2 delta(0, 0);
  for (int a = 0; a < 2; ++a) {
    // The element's leading edge wins when it is larger than the view.
    if (e.max()[a] > view.max()[a]) delta[a] = view.max()[a] - e.max()[a];
    if (e.min()[a] + delta[a] < view.min()[a]) delta[a] = view.min()[a] - e.min()[a];
  }
  MoveContent(delta);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  if (e.button != PointerButton::Left || !content || !v) return;
  Vector2 local;
  if (!v->ScreenPointToLocal(e.position, local)) return;
  pointerStart_ = local;
  contentStart_ = content->anchoredPosition;
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  RectTransform* v = viewRect();
  if (!dragging_ || e.button != PointerButton::Left || !content || !v) return;
  Vector2 local;
  if (!v->ScreenPointToLocal(e.position, local)) return;
  Vector2 target = contentStart_ + (local - pointerStart_);
  MoveContent(target - content->anchoredPosition);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.button == PointerButton::Left) dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  Vector2 d = e.scrollDelta;
  // Wheel up (positive y) shows what lies above: the content moves down.
  d.y = -d.y;
  // A view that scrolls one way takes the larger wheel axis for that way.
  if (vertical && !horizontal) {
    if (std::fabs(d.x) > std::fabs(d.y)) d.y = d.x;
    d.x = 0;
  } else if (horizontal && !vertical) {
    if (std::fabs(d.y) > std::fabs(d.x)) d.x = d.y;
    d.y = 0;
  }
  MoveContent(d * scrollSensitivity);
  e.Use();
}

NK_REGISTER_COMPONENT(ScrollRect)

}  // namespace nk
