// Number and point formats shared by the game's console commands, so scripts read one style.
#pragma once
#include <cstdio>
#include <string>

#include "platform/math/math.h"

namespace nk::command_text {

// Places and turns typed into commands: a kilometre-wide margin around any café would do; this
// keeps a float position exact to a few centimetres and the physics' sums finite.
constexpr double MAX_COORDINATE = 1e6;
constexpr double MAX_DEGREES = 360;

// Whole units, as money is printed.
inline std::string Amount(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
  return b;
}

// Two decimals, for metres and degrees.
inline std::string Fixed(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
  return b;
}

inline std::string Point(const Vector3& p) { return Fixed(p.x) + " " + Fixed(p.y) + " " + Fixed(p.z); }

}  // namespace nk::command_text
