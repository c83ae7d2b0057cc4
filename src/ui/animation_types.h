// The enumerations of the tween presets: what is animated, where a value comes from, and which
// objects an asset preset is meant for.
#pragma once
#include <cstdint>

#include "platform/core/reflect.h"

namespace nk {

enum class AnimationType : std::int32_t {
  None = 0,
  LocalMovement = 1,
  LocalRotate = 2,
  Scale = 3,
  Alpha = 4,
};
NK_DESCRIBE_ENUM(AnimationType, None, LocalMovement, LocalRotate, Scale, Alpha)

// Object: the object's current value; Custom: the preset's own value.
enum class ValueUsed : std::int32_t {
  Object = 0,
  Custom = 1,
};
NK_DESCRIBE_ENUM(ValueUsed, Object, Custom)

enum class AnimateTarget : std::int32_t {
  Parent = 0,
  AllChild = 1,
};
NK_DESCRIBE_ENUM(AnimateTarget, Parent, AllChild)

}  // namespace nk
