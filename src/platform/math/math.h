// Vectors, rotations and colours in the scene's conventions: left-handed, y up, z forward,
// degrees at the API, Euler (x, y, z) = Ry(y)·Rx(x)·Rz(z).
#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <string>

namespace nk {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
  float r = 0, g = 0, b = 0, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Red() { return {1, 0, 0, 1}; }
  static constexpr Color Green() { return {0, 1, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

Color Lerp(const Color& a, const Color& b, float t);
// "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA"; false (and out untouched) when the text is not one.
bool ParseHtmlColor(const std::string& text, Color& out);

namespace math {

constexpr float PI = 3.14159265358979323846f;
constexpr float DEG2RAD = PI / 180.0f;
constexpr float RAD2DEG = 180.0f / PI;
constexpr float EPSILON = 1e-6f;

inline constexpr Vector3 Forward() { return {0, 0, 1}; }
inline constexpr Vector3 Up() { return {0, 1, 0}; }
inline constexpr Vector3 Right() { return {1, 0, 0}; }
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }

// Rotation of `degrees` about `axis` (the left-hand rule of the scene's space).
Quaternion AngleAxis(float degrees, const Vector3& axis);
// Ry(y)·Rx(x)·Rz(z), angles in degrees.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// Inverse of Euler: x in [0, 90] ∪ [270, 360), y and z in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// A rotation whose +z points along forward and whose +y is as close to up as it can be.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Up());
Vector3 Rotate(const Quaternion& q, const Vector3& v);

float HorizontalDistance(const Vector3& a, const Vector3& b);
float Distance(const Vector3& a, const Vector3& b);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
float Lerp(float a, float b, float t);
float InverseLerp(float a, float b, float v);
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
// Angle in [0, 360).
float Repeat360(float degrees);
float Angle(const Vector3& from, const Vector3& to);
Vector3 Normalized(const Vector3& v);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
bool Approximately(float a, float b, float eps = 1e-5f);

}  // namespace math
}  // namespace nk
