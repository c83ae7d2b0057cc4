// RectTransform geometry: anchors and pivot to rectangles, matrices and screen points.
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_kind.h"
#include "platform/ui/ui_system.h"

namespace nk {

void RectTransform::Reflect(TypeBuilder<RectTransform>& t) {
  t.Default("anchorMin", &RectTransform::anchorMin);
  t.Default("anchorMax", &RectTransform::anchorMax);
  t.Default("pivot", &RectTransform::pivot);
  t.Default("anchoredPosition", &RectTransform::anchoredPosition);
  t.Default("sizeDelta", &RectTransform::sizeDelta);
}

RectTransform* RectTransform::Create(std::string name, Transform* parent) {
  GameObject* go = GameObject::Create(std::move(name), parent);
  return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::Of(GameObject* go) {
  if (!go) return nullptr;
  if (auto* rt = FindUIComponent<RectTransform>(go, UI_RECT_TRANSFORM)) return rt;
  return go->AddComponent<RectTransform>();
}

bool RectTransform::isCanvasRoot() const {
  const Canvas* c = FindUIComponent<Canvas>(gameObject(), UI_CANVAS);
  return c && c->enabled() && c->isRootCanvas();
}

RectTransform* RectTransform::parentRect() const {
  if (isCanvasRoot()) return nullptr;
  Transform* p = transform()->parent();
  return p ? FindUIComponent<RectTransform>(p->gameObject(), UI_RECT_TRANSFORM) : nullptr;
}

Canvas* RectTransform::canvas() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (Canvas* c = FindUIComponent<Canvas>(t->gameObject(), UI_CANVAS); c && c->enabled()) return c;
  return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = canvas();
  return c ? c->rootCanvas() : nullptr;
}

Rect RectTransform::RectFor(Vector2 parentSize) const {
  Vector2 size = (anchorMax - anchorMin) * parentSize + sizeDelta;
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::rect() const {
  if (isCanvasRoot()) {
    Vector2 size = FindUIComponent<Canvas>(gameObject(), UI_CANVAS)->canvasSize();
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
  }
  RectTransform* p = parentRect();
  return RectFor(p ? p->rect().size() : Vector2(0, 0));
}

Matrix4 RectTransform::LocalToParentMatrix(const Rect& parentRect) const {
  Vector2 reference = parentRect.min() + parentRect.size() * (anchorMin + (anchorMax - anchorMin) * pivot);
  Vector2 pos = reference + anchoredPosition;
  const Transform* t = transform();
  // Translation × rotation × scale, written out: most UI elements are neither turned nor scaled.
  Matrix4 m(1.0f);
  const Quaternion& q = t->localRotation();
  if (q.w != 1.0f || q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) m = glm::mat4_cast(q);
  const Vector3& s = t->localScale();
  m[0] *= s.x;
  m[1] *= s.y;
  m[2] *= s.z;
  m[3] = Vector4(pos, 0, 1);
  return m;
}

Matrix4 RectTransform::localToCanvasMatrix() const {
  if (isCanvasRoot()) {
    Rect r = rect();
    return glm::translate(Matrix4(1.0f), Vector3(-r.min(), 0));
  }
  RectTransform* p = parentRect();
  if (!p) return LocalToParentMatrix(Rect{});
  return p->localToCanvasMatrix() * LocalToParentMatrix(p->rect());
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const auto corners = rect().corners();
  for (int i = 0; i < 4; ++i) out[i] = Vector3(corners[i], 0);
}

void RectTransform::GetCanvasCorners(Vector3 out[4]) const {
  GetLocalCorners(out);
  Matrix4 m = localToCanvasMatrix();
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1));
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  GetCanvasCorners(out);
  if (Canvas* root = rootCanvas()) {
    Matrix4 m = root->canvasToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1));
  }
}

namespace {
Rect Bounds2D(const Vector3* pts, int n) {
  Vector2 mn(pts[0]), mx(pts[0]);
  for (int i = 1; i < n; ++i) {
    mn = glm::min(mn, Vector2(pts[i]));
    mx = glm::max(mx, Vector2(pts[i]));
  }
  return Rect::MinMax(mn, mx);
}
}  // namespace

Rect RectTransform::canvasRect() const {
  Vector3 c[4];
  GetCanvasCorners(c);
  return Bounds2D(c, 4);
}

Rect RectTransform::screenRect() const {
  Canvas* root = rootCanvas();
  Vector3 c[4];
  GetWorldCorners(c);
  if (!root || root->isOverlay()) return Bounds2D(c, 4);
  UISystem* ui = UISystem::Current();
  if (!ui || !ui->worldToScreenPoint) return {};
  Vector3 screen[4];
  for (int i = 0; i < 4; ++i) {
    Vector2 s;
    if (!ui->worldToScreenPoint(c[i], s)) return {};
    screen[i] = Vector3(s, 0);
  }
  return Bounds2D(screen, 4);
}

bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
  Canvas* root = rootCanvas();
  Vector3 o, d;
  if (!root || !root->ScreenPointToCanvasRay(screen, o, d)) return false;
  Matrix4 inv = glm::inverse(localToCanvasMatrix());
  Vector3 lo = Vector3(inv * Vector4(o, 1)), ld = Vector3(inv * Vector4(d, 0));
  if (std::fabs(ld.z) < 1e-6f) return false;
  float t = -lo.z / ld.z;
  if (!root->isOverlay() && t < 0) return false;
  local = Vector2(lo + ld * t);
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  Vector2 local;
  return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* p = parentRect();
  float parentSize = p ? p->rect().size()[axis] : 0;
  sizeDelta[axis] = size - (anchorMax[axis] - anchorMin[axis]) * parentSize;
}

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  sizeDelta -= offset;
  anchoredPosition += offset * (Vector2(1, 1) - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  anchoredPosition += offset * pivot;
}

NK_REGISTER_COMPONENT(RectTransform)

}  // namespace nk
