// ScrollRect: a viewport onto larger content, moved by dragging and the scroll wheel and held
// inside its limits (Clamped; Elastic is treated as Clamped, without the bounce). Put a
// RectMask2D on the viewport to clip what lies outside.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/event_handlers.h"
#include "platform/ui/rect_transform.h"

namespace nk {

class ScrollRect final : public Component,
                         public IInitializePotentialDragHandler,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler,
                         public IScrollHandler {
  NK_COMPONENT(ScrollRect)
 public:
  static void Reflect(TypeBuilder<ScrollRect>& t);

  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when empty
  bool horizontal = true;
  bool vertical = true;
  ScrollMovement movementType = ScrollMovement::Clamped;
  float scrollSensitivity = 20;  // canvas units per wheel step
  Event<Vector2> onValueChanged;  // the normalised position after a move

  // 0 at the left or bottom end, 1 at the right or top end.
  Vector2 normalizedPosition() const;
  void SetNormalizedPosition(Vector2 p);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float v);

  // Moves the content back inside its limits.
  void ClampContent();
  // Scrolls the least needed to show the element (a descendant of the content).
  void EnsureVisible(const RectTransform* element);

  void Awake() override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;

 private:
  RectTransform* viewRect() const;
  // Content bounds in canvas space, treated as at least the view's size (pinned by its pivot).
  Rect ContentBounds(const Rect& view) const;
  Vector2 OffsetToLimits(Vector2 delta) const;
  void MoveContent(Vector2 delta);
  bool dragging_ = false;
  Vector2 pointerStart_{0, 0};
  Vector2 contentStart_{0, 0};
};

}  // namespace nk
