// AudioMixerGroup: one channel of a mixer (Master, SFX, BGM). Its fader is the mixer parameter
// named by `volumeParameter` when the mixer exposes it, else its own `volume`; sources routed to
// it are scaled by the gains of it and every parent up to the master.
#pragma once
#include <string>
#include <string_view>

#include "platform/audio/audio_mixer.h"
#include "platform/core/asset.h"
#include "platform/core/ref.h"

namespace nk {

class AudioMixerGroup : public Asset {
  NK_ASSET(AudioMixerGroup)

 public:
  Ref<AudioMixer> audioMixer;
  Ref<AudioMixerGroup> parent;  // empty for the master
  std::string volumeParameter;
  float volume = 0;  // dB, used when no exposed parameter drives the fader

  // The last part of the id.
  std::string_view groupName() const;
  float VolumeDecibels() const;
  float Gain() const;
  // Product of the gains from this group up to the master. A loop of parents counts each group
  // once.
  float EffectiveGain() const;

  static void Reflect(TypeBuilder<AudioMixerGroup>& t);
};

}  // namespace nk
