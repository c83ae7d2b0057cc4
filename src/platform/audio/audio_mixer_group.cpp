// Mixer group faders and the gain along the chain to the master.
#include "platform/audio/audio_mixer_group.h"

#include <vector>

namespace nk {

std::string_view AudioMixerGroup::groupName() const {
  std::string_view s = id();
  size_t slash = s.rfind('/');
  return slash == std::string_view::npos ? s : s.substr(slash + 1);
}

float AudioMixerGroup::VolumeDecibels() const {
  float dB = volume;
  if (const AudioMixer* m = audioMixer.Get(); m && !volumeParameter.empty()) m->GetFloat(volumeParameter, dB);
  return dB;
}

float AudioMixerGroup::Gain() const { return AudioMixer::DecibelsToGain(VolumeDecibels()); }

float AudioMixerGroup::EffectiveGain() const {
  float gain = 1.0f;
  std::vector<const AudioMixerGroup*> seen;
  for (const AudioMixerGroup* g = this; g; g = g->parent.Get()) {
    for (const AudioMixerGroup* s : seen)
      if (s == g) return gain;
    seen.push_back(g);
    gain *= g->Gain();
  }
  return gain;
}

void AudioMixerGroup::Reflect(TypeBuilder<AudioMixerGroup>& t) {
  t.Field("audioMixer", &AudioMixerGroup::audioMixer);
  t.Default("parent", &AudioMixerGroup::parent);
  t.Default("volumeParameter", &AudioMixerGroup::volumeParameter);
  t.Default("volume", &AudioMixerGroup::volume);
}

NK_REGISTER_ASSET(AudioMixerGroup)

}  // namespace nk
