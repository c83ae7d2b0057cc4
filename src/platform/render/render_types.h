// Small value types of the rendering model: bounds, rays, viewport rectangles, named values.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

// An axis-aligned box given by its centre and half-size.
struct Bounds {
  static constexpr std::string_view StaticTypeName() { return "Bounds"; }
  Vector3 center{0, 0, 0};
  Vector3 extents{0, 0, 0};

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  void SetMinMax(const Vector3& lo, const Vector3& hi);
  void Encapsulate(const Vector3& p);
  void Encapsulate(const Bounds& b);
  bool Contains(const Vector3& p) const;
  bool Intersects(const Bounds& b) const;
  // The box around this one once the matrix has moved its eight corners.
  Bounds Transformed(const Matrix4& m) const;
  static void Reflect(TypeBuilder<Bounds>& t);
};

// A half-line; the direction is kept unit length.
struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};
  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(math::Normalized(d)) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Part of the screen a camera draws to, in viewport units (0..1 from the bottom-left).
struct ViewportRect {
  static constexpr std::string_view StaticTypeName() { return "ViewportRect"; }
  float x = 0, y = 0, width = 1, height = 1;
  static void Reflect(TypeBuilder<ViewportRect>& t);
};

// A named float, as shader parameters and generator settings are written in data.
struct NamedFloat {
  static constexpr std::string_view StaticTypeName() { return "NamedFloat"; }
  std::string name;
  float value = 0;
  static void Reflect(TypeBuilder<NamedFloat>& t);
};

struct NamedColor {
  static constexpr std::string_view StaticTypeName() { return "NamedColor"; }
  std::string name;
  Color value = Color::White();
  static void Reflect(TypeBuilder<NamedColor>& t);
};

}  // namespace nk
