// Wire: one loose wire end of the electricity box's panel. The player drags it (through the UI's
// pointer events) onto the terminal of the same name; its body stretches from the anchor to the
// end, and its lamp lights once it is connected.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/event_handlers.h"

namespace nk {

class Collider2D;
class Image;
class OnTriggerEnterElectricBox;
class RectTransform;

class Wire : public Component,
             public IInitializePotentialDragHandler,
             public IDragHandler,
             public IEndDragHandler {
  NK_COMPONENT(Wire)
 public:
  // How close to the pointer a terminal must be to take the wire end, in the panel's units.
  static constexpr float TOUCH_RADIUS = 0.2f;

  // The panel's view: pointer positions are read in its space, and positions below are in it.
  Ref<RectTransform> otherCamLmao;
  Ref<Image> wireEnd;  // the wire's body, stretched in width (pivot at the end, its units the panel's)
  Ref<GameObject> lightOn;
  Ref<OnTriggerEnterElectricBox> ElectricBoxTrigger;
  float touchRadius = TOUCH_RADIUS;

  Quaternion _startRotation{1, 0, 0, 0};
  Vector3 startPoint{0, 0, 0};     // the anchor: the parent's position at start
  Vector3 startPosition{0, 0, 0};  // the wire end's own position at start
  Vector2 _wireEndSizeOriginal{0, 0};

  // Parent back to the anchor, the end to its start, the body to its size, the lamp off.
  void Restart();
  void Done();
  // The end at `newPosition` (panel space), its body reaching back to the anchor.
  void UpdateWire(Vector3 newPosition);
  bool IsConnected() const;
  // The end's current position in panel space.
  Vector3 EndPosition() const;

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void Start() override;
  static void Reflect(TypeBuilder<Wire>& t);

  // Where a node stands in a panel: the canvas-space position of a UI element's pivot, or the
  // world position of any other node; and the move that puts it there.
  static Vector3 PanelPosition(const Transform* t);
  static void MoveToPanelPosition(Transform* t, const Vector3& p);

 private:
  Vector3 ToSpace(const Transform* t) const;
  void MoveInSpace(Transform* t, const Vector3& p) const;
  void SpringBack();
  Subscription restart_;
  Ref<Collider2D> _lyingOn;  // the terminal the end was last dropped onto
  bool started_ = false;
};

}  // namespace nk
