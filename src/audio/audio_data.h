// AudioData: one entry of the sound table — an id, its clip, effect or music, and its volume.
#pragma once
#include <string>
#include <string_view>

#include "audio/sound_type.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/ref.h"
#include "platform/core/reflect.h"

namespace nk {

struct AudioData {
  static constexpr std::string_view StaticTypeName() { return "AudioData"; }

  std::string Name;
  Ref<AudioClip> SoundClip;
  SoundType SoundTypeEnum = SoundType::SFX;
  float Volume = 1;  // 0..1

  AudioData() = default;
  AudioData(std::string name, AudioClip* clip, SoundType type, float volume);
  // A nameless entry, for clips played directly.
  AudioData(AudioClip* clip, SoundType type, float volume);

  static void Reflect(TypeBuilder<AudioData>& t);
};

}  // namespace nk
