// What kind of sound an entry is, and which mixer channel a volume change is for.
#pragma once
#include <cstdint>

#include "platform/core/reflect.h"

namespace nk {

enum class SoundType : std::int32_t {
  SFX = 0,
  BGM = 1,
};
NK_DESCRIBE_ENUM(SoundType, SFX, BGM)

enum class AudioVolumeType : std::int32_t {
  Master = 0,
  SFX = 1,
  BGM = 2,
};
NK_DESCRIBE_ENUM(AudioVolumeType, Master, SFX, BGM)

}  // namespace nk
