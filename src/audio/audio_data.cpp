// The sound-table entry and its field table for scene data.
#include "audio/audio_data.h"

#include <utility>

namespace nk {

AudioData::AudioData(std::string name, AudioClip* clip, SoundType type, float volume)
    : Name(std::move(name)), SoundClip(clip), SoundTypeEnum(type), Volume(volume) {}

AudioData::AudioData(AudioClip* clip, SoundType type, float volume)
    : SoundClip(clip), SoundTypeEnum(type), Volume(volume) {}

void AudioData::Reflect(TypeBuilder<AudioData>& t) {
  t.Default("Name", &AudioData::Name);
  t.Field("SoundClip", &AudioData::SoundClip);
  t.Default("SoundTypeEnum", &AudioData::SoundTypeEnum);
  t.Default("Volume", &AudioData::Volume);
}

}  // namespace nk
