// Flat shapes: placement in their space, distances and overlaps.
#include "core/collider_2d.h"

#include <algorithm>
#include <cmath>

#include "core/physics_2d.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace nk {

void Collider2D::Reflect(TypeBuilder<Collider2D>& t) {
  t.Default("shape", &Collider2D::shape);
  t.Default("offset", &Collider2D::offset);
  t.Default("radius", &Collider2D::radius);
  t.Default("size", &Collider2D::size);
  t.Default("isTrigger", &Collider2D::isTrigger);
}

void Collider2D::OnEnable() { gameObject()->world()->Service<Physics2D>().Add(this); }

void Collider2D::OnDisable() {
  if (Physics2D* p = gameObject()->world()->FindService<Physics2D>()) p->Remove(this);
}

const Canvas* Collider2D::Space(bool& ui) const {
  const RectTransform* rt = GetComponent<RectTransform>();
  ui = rt != nullptr;
  return rt ? rt->rootCanvas() : nullptr;
}

Collider2D::Placed Collider2D::Place() const {
  const RectTransform* rt = GetComponent<RectTransform>();
  Matrix4 m = rt ? rt->localToCanvasMatrix() : transform()->localToWorldMatrix();
  auto at = [&](Vector2 p) { return Vector2(m * Vector4(p, 0, 1)); };
  Placed out;
  out.circle = shape == Collider2DShape::Circle;
  out.center = at(offset);
  if (out.circle) {
    // A stretched circle is taken at its widest, so it never misses a touch.
    float s = std::max(glm::length(Vector2(m[0])), glm::length(Vector2(m[1])));
    out.radius = std::fabs(radius) * s;
    return out;
  }
  Vector2 h = size * 0.5f;
  out.corners[0] = at(offset + Vector2(-h.x, -h.y));
  out.corners[1] = at(offset + Vector2(-h.x, h.y));
  out.corners[2] = at(offset + Vector2(h.x, h.y));
  out.corners[3] = at(offset + Vector2(h.x, -h.y));
  return out;
}

namespace {

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = glm::dot(ab, ab);
  float t = len2 > 0 ? math::Clamp01(glm::dot(p - a, ab) / len2) : 0;
  return glm::length(p - (a + ab * t));
}

bool InsideQuad(const Vector2* q, Vector2 p) {
  bool pos = false, neg = false;
  for (int i = 0; i < 4; ++i) {
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    pos = pos || c > 0;
    neg = neg || c < 0;
  }
  return !(pos && neg);
}

// Separating axis test of two convex quads: the edge normals of both.
bool QuadsOverlap(const Vector2* a, const Vector2* b) {
  for (const Vector2* q : {a, b}) {
    for (int i = 0; i < 4; ++i) {
      Vector2 e = q[(i + 1) % 4] - q[i];
      Vector2 n(-e.y, e.x);
      float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
      for (int k = 0; k < 4; ++k) {
        float pa = glm::dot(a[k], n), pb = glm::dot(b[k], n);
        amin = std::min(amin, pa), amax = std::max(amax, pa);
        bmin = std::min(bmin, pb), bmax = std::max(bmax, pb);
      }
      if (amax < bmin || bmax < amin) return false;
    }
  }
  return true;
}

}  // namespace

float Collider2D::Distance(const Placed& p, Vector2 point) {
  if (p.circle) return std::max(0.0f, glm::length(point - p.center) - p.radius);
  if (InsideQuad(p.corners, point)) return 0;
  float d = 1e30f;
  for (int i = 0; i < 4; ++i) d = std::min(d, SegmentDistance(point, p.corners[i], p.corners[(i + 1) % 4]));
  return d;
}

bool Collider2D::Overlap(const Placed& a, const Placed& b) {
  if (a.circle && b.circle) return glm::length(a.center - b.center) <= a.radius + b.radius;
  if (a.circle) return Distance(b, a.center) <= a.radius;
  if (b.circle) return Distance(a, b.center) <= b.radius;
  return QuadsOverlap(a.corners, b.corners);
}

NK_REGISTER_COMPONENT(Collider2D)

}  // namespace nk
