// Bounds arithmetic and the field tables of the small rendering value types.
#include "platform/render/render_types.h"

#include <algorithm>
#include <cmath>

namespace nk {

void Bounds::SetMinMax(const Vector3& lo, const Vector3& hi) {
  center = (lo + hi) * 0.5f;
  extents = (hi - lo) * 0.5f;
}

void Bounds::Encapsulate(const Vector3& p) { SetMinMax(glm::min(min(), p), glm::max(max(), p)); }

void Bounds::Encapsulate(const Bounds& b) {
  SetMinMax(glm::min(min(), b.min()), glm::max(max(), b.max()));
}

bool Bounds::Contains(const Vector3& p) const {
  Vector3 lo = min(), hi = max();
  return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& b) const {
  Vector3 alo = min(), ahi = max(), blo = b.min(), bhi = b.max();
  return alo.x <= bhi.x && ahi.x >= blo.x && alo.y <= bhi.y && ahi.y >= blo.y && alo.z <= bhi.z &&
         ahi.z >= blo.z;
}

Bounds Bounds::Transformed(const Matrix4& m) const {
  // Centre moves with the matrix; the new half-size is the sum of the absolute axis images.
  Vector3 c = Vector3(m * Vector4(center, 1.0f));
  Vector3 e{0, 0, 0};
  for (int axis = 0; axis < 3; ++axis) {
    Vector3 col = Vector3(m[axis]) * extents[axis];
    e += Vector3(std::fabs(col.x), std::fabs(col.y), std::fabs(col.z));
  }
  Bounds out;
  out.center = c;
  out.extents = e;
  return out;
}

void Bounds::Reflect(TypeBuilder<Bounds>& t) {
  t.Default("center", &Bounds::center);
  t.Default("extents", &Bounds::extents);
}

void ViewportRect::Reflect(TypeBuilder<ViewportRect>& t) {
  t.Default("x", &ViewportRect::x);
  t.Default("y", &ViewportRect::y);
  t.Default("width", &ViewportRect::width);
  t.Default("height", &ViewportRect::height);
}

void NamedFloat::Reflect(TypeBuilder<NamedFloat>& t) {
  t.Field("name", &NamedFloat::name);
  t.Field("value", &NamedFloat::value);
}

void NamedColor::Reflect(TypeBuilder<NamedColor>& t) {
  t.Field("name", &NamedColor::name);
  t.Field("value", &NamedColor::value);
}

}  // namespace nk
