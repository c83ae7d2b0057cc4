// Euler and look rotations written out in the scene's own order, since glm's helpers use others.
#include "platform/math/math.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace nk {

Color Lerp(const Color& a, const Color& b, float t) {
  t = math::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool ParseHtmlColor(const std::string& text, Color& out) {
  if (text.size() < 2 || text[0] != '#') return false;
  std::string hex = text.substr(1);
  for (char c : hex)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  auto nib = [](char c) -> int {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c <= '9' ? c - '0' : c - 'a' + 10;
  };
  float ch[4] = {1, 1, 1, 1};
  if (hex.size() == 3 || hex.size() == 4) {
    for (size_t i = 0; i < hex.size(); ++i) ch[i] = static_cast<float>(nib(hex[i]) * 17) / 255.0f;
  } else if (hex.size() == 6 || hex.size() == 8) {
    for (size_t i = 0; i < hex.size() / 2; ++i)
      ch[i] = static_cast<float>(nib(hex[2 * i]) * 16 + nib(hex[2 * i + 1])) / 255.0f;
  } else {
    return false;
  }
  out = {ch[0], ch[1], ch[2], ch[3]};
  return true;
}

namespace math {

Quaternion AngleAxis(float degrees, const Vector3& axis) {
  Vector3 n = Normalized(axis);
  float h = degrees * DEG2RAD * 0.5f;
  float s = std::sin(h);
  return Quaternion(std::cos(h), n.x * s, n.y * s, n.z * s);
}

Quaternion Euler(float x, float y, float z) {
  return AngleAxis(y, {0, 1, 0}) * AngleAxis(x, {1, 0, 0}) * AngleAxis(z, {0, 0, 1});
}

Vector3 EulerAngles(const Quaternion& qIn) {
  Quaternion q = glm::normalize(qIn);
  glm::mat3 m = glm::mat3_cast(q);  // column-major: m[col][row]
  auto M = [&](int row, int col) { return m[col][row]; };
  // M = Ry·Rx·Rz gives M12 = -sin x, M02 = sin y cos x, M22 = cos y cos x,
  // M10 = cos x sin z, M11 = cos x cos z.
  float sx = std::clamp(-M(1, 2), -1.0f, 1.0f);
  float x = std::asin(sx);
  float y, z;
  if (std::fabs(sx) < 0.99999f) {
    y = std::atan2(M(0, 2), M(2, 2));
    z = std::atan2(M(1, 0), M(1, 1));
  } else {
    // Gimbal lock: put all the turn into y.
    z = 0;
    y = std::atan2(-M(2, 0), M(0, 0));
  }
  return {Repeat360(x * RAD2DEG), Repeat360(y * RAD2DEG), Repeat360(z * RAD2DEG)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  Vector3 f = Normalized(forward);
  if (glm::length(f) < EPSILON) return Identity();
  Vector3 r = glm::cross(up, f);
  if (glm::length(r) < EPSILON) {
    // forward parallel to up: pick any right that is perpendicular.
    r = glm::cross(std::fabs(f.y) < 0.9f ? Vector3(0, 1, 0) : Vector3(1, 0, 0), f);
  }
  r = Normalized(r);
  Vector3 u = glm::cross(f, r);
  glm::mat3 m(r, u, f);  // columns
  return glm::normalize(glm::quat_cast(m));
}

Vector3 Rotate(const Quaternion& q, const Vector3& v) { return q * v; }

float HorizontalDistance(const Vector3& a, const Vector3& b) {
  float dx = a.x - b.x, dz = a.z - b.z;
  return std::sqrt(dx * dx + dz * dz);
}
float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
  Vector3 d = target - current;
  float len = glm::length(d);
  if (len <= maxDelta || len < EPSILON) return target;
  return current + d / len * maxDelta;
}
float Repeat360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}
float DeltaAngle(float current, float target) {
  float d = Repeat360(target - current);
  if (d > 180.0f) d -= 360.0f;
  return d;
}
float Angle(const Vector3& from, const Vector3& to) {
  float denom = glm::length(from) * glm::length(to);
  if (denom < EPSILON) return 0;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * RAD2DEG;
}
Vector3 Normalized(const Vector3& v) {
  float l = glm::length(v);
  return l < EPSILON ? Vector3(0) : v / l;
}
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return glm::slerp(a, b, Clamp01(t)); }
bool Approximately(float a, float b, float eps) { return std::fabs(a - b) <= eps; }

}  // namespace math
}  // namespace nk
