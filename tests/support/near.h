// Closeness checks for vectors and colours that print both values when they fail.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace nk::test {

inline ::testing::AssertionResult Near(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
  if (glm::length(a - b) <= eps) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", " << b.y
                                       << ", " << b.z << ")";
}

// Relative for long vectors (clip-space points carry their depth in w).
inline ::testing::AssertionResult Near(const Vector4& a, const Vector4& b, float eps = 1e-4f) {
  if (glm::length(a - b) <= eps * std::max(1.0f, glm::length(b))) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ", " << a.w << ") vs (" << b.x
                                       << ", " << b.y << ", " << b.z << ", " << b.w << ")";
}

inline ::testing::AssertionResult Near(const Color& a, const Color& b, float eps = 1e-4f) {
  if (std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps &&
      std::fabs(a.a - b.a) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") vs (" << b.r
                                       << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace nk::test
