// A draggable wire end of the electricity box's panel.
#include "shop/wire.h"

#include <cmath>

#include "core/collider_2d.h"
#include "core/physics_2d.h"
#include "platform/core/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "shop/on_trigger_enter_electric_box.h"

namespace nk {

void Wire::Reflect(TypeBuilder<Wire>& t) {
  t.Field("otherCamLmao", &Wire::otherCamLmao);
  t.Field("wireEnd", &Wire::wireEnd);
  t.Field("lightOn", &Wire::lightOn);
  t.Field("ElectricBoxTrigger", &Wire::ElectricBoxTrigger);
  t.Default("touchRadius", &Wire::touchRadius);
  t.Method("Restart", &Wire::Restart);
  t.Method("Done", &Wire::Done);
  t.ReadOnly("IsConnected", &Wire::IsConnected);
}

// ---------------------------------------------------------------- positions in the panel

Vector3 Wire::PanelPosition(const Transform* t) {
  if (const RectTransform* rt = t->gameObject()->GetComponent<RectTransform>())
    return Vector3(rt->localToCanvasMatrix() * Vector4(0, 0, 0, 1));
  return t->position();
}

void Wire::MoveToPanelPosition(Transform* t, const Vector3& p) {
  RectTransform* rt = t->gameObject()->GetComponent<RectTransform>();
  if (!rt) return t->SetPosition(p);
  Vector3 delta = p - PanelPosition(t);
  // The pivot moves with the anchored position, in the parent's element space.
  if (const RectTransform* parent = rt->parentRect())
    delta = Vector3(glm::inverse(parent->localToCanvasMatrix()) * Vector4(delta, 0));
  rt->SetAnchoredPosition(rt->anchoredPosition + Vector2(delta));
}

Vector3 Wire::ToSpace(const Transform* t) const {
  Vector3 p = PanelPosition(t);
  const RectTransform* space = otherCamLmao.Get();
  return space ? Vector3(glm::inverse(space->localToCanvasMatrix()) * Vector4(p, 1)) : p;
}

void Wire::MoveInSpace(Transform* t, const Vector3& p) const {
  const RectTransform* space = otherCamLmao.Get();
  MoveToPanelPosition(t, space ? Vector3(space->localToCanvasMatrix() * Vector4(p, 1)) : p);
}

// ---------------------------------------------------------------- the wire

void Wire::Start() {
  Transform* parent = transform()->parent();
  startPoint = parent ? ToSpace(parent) : ToSpace(transform());
  startPosition = ToSpace(transform());
  _startRotation = transform()->localRotation();
  if (Image* body = wireEnd.Get()) _wireEndSizeOriginal = body->rectTransform()->sizeDelta;
  if (OnTriggerEnterElectricBox* box = ElectricBoxTrigger.Get()) {
    Ref<Wire> self(this);
    restart_ = Subscription(box->OnElectricBoxOpen.listeners(), [self] {
      if (self) self->Restart();
    });
  }
  started_ = true;
  Restart();
}

void Wire::Restart() {
  // Before its first frame the wire has recorded nothing to go back to.
  if (!started_) return;
  if (Transform* parent = transform()->parent()) MoveInSpace(parent, startPoint);
  SpringBack();
  if (lightOn) lightOn->SetActive(false);
  _lyingOn = nullptr;
}

void Wire::SpringBack() {
  MoveInSpace(transform(), startPosition);
  transform()->SetLocalRotation(_startRotation);
  if (Image* body = wireEnd.Get()) body->rectTransform()->SetSizeDelta(_wireEndSizeOriginal);
}

void Wire::Done() {
  if (lightOn) lightOn->SetActive(true);
}

bool Wire::IsConnected() const { return lightOn && lightOn->activeSelf(); }

Vector3 Wire::EndPosition() const { return ToSpace(transform()); }

void Wire::UpdateWire(Vector3 newPosition) {
  MoveInSpace(transform(), newPosition);
  // A mirrored wire (negative x scale) points its right axis the other way.
  Vector3 dir = (newPosition - startPoint) * transform()->lossyScale().x;
  float angle = std::atan2(dir.y, dir.x);
  const RectTransform* space = otherCamLmao.Get();
  const RectTransform* own = GetComponent<RectTransform>();
  const RectTransform* parent = own ? own->parentRect() : nullptr;
  if (space && parent) {
    // Turned relative to the parent, which may itself be turned in the panel.
    Matrix4 rel = glm::inverse(space->localToCanvasMatrix()) * parent->localToCanvasMatrix();
    angle -= std::atan2(rel[0].y, rel[0].x);
  }
  if (dir.x != 0 || dir.y != 0) transform()->SetLocalRotation(math::Euler(0, 0, angle * math::RAD2DEG));
  if (Image* body = wireEnd.Get()) {
    RectTransform* rt = body->rectTransform();
    float length = glm::length(Vector2(newPosition - startPoint));
    // The body's width is in its own units; the panel may scale them.
    float scale = 1;
    if (space) scale = glm::length(Vector2((glm::inverse(space->localToCanvasMatrix()) * rt->localToCanvasMatrix())[0]));
    rt->SetSizeDelta({scale > 0 ? length / scale : length, rt->sizeDelta.y});
  }
}

// ---------------------------------------------------------------- dragging

void Wire::OnInitializePotentialDrag(PointerEventData& e) {
  // The end follows the finger from the first pixel.
  e.useDragThreshold = false;
}

void Wire::OnDrag(PointerEventData& e) {
  if (IsConnected()) return;
  const RectTransform* space = otherCamLmao.Get();
  Vector2 local;
  if (!space || !space->ScreenPointToLocal(e.position, local)) return;
  for (Collider2D* c : Physics2D::OverlapCircleAll(space, local, touchRadius)) {
    if (c->transform()->IsChildOf(transform())) continue;
    UpdateWire(ToSpace(c->transform()));
    _lyingOn = c;
    Transform* theirs = c->transform()->parent();
    Transform* mine = transform()->parent();
    if (theirs && mine && theirs->gameObject()->name() == mine->gameObject()->name()) {
      if (OnTriggerEnterElectricBox* box = ElectricBoxTrigger.Get()) box->SwitchChange(1);
      if (Wire* other = c->GetComponent<Wire>()) other->Done();
      Done();
    }
    return;
  }
  _lyingOn = nullptr;
  UpdateWire(Vector3(local, 0));
}

void Wire::OnEndDrag(PointerEventData&) {
  // Dropped on a terminal of another name it stays there, unconnected; dropped on nothing it
  // springs back.
  if (!IsConnected() && !_lyingOn) SpringBack();
}

NK_REGISTER_COMPONENT(Wire)

}  // namespace nk
