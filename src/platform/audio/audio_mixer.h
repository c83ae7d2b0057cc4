// AudioMixer: an asset with exposed volume parameters in decibels ("MasterVol", "SFXVol",
// "BGMVol") that its groups read. Gain = 10^(dB / 20); -80 dB and below is silence (gain 0).
// Values are kept within -80..+20 dB.
#pragma once
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace nk {

class AudioMixerGroup;

struct ExposedParameter {
  static constexpr std::string_view StaticTypeName() { return "ExposedParameter"; }
  std::string name;
  float value = 0;  // dB, the value until SetFloat changes it
  static void Reflect(TypeBuilder<ExposedParameter>& t);
};

class AudioMixer : public Asset {
  NK_ASSET(AudioMixer)

 public:
  static constexpr float MIN_DB = -80.0f;
  static constexpr float MAX_DB = 20.0f;
  static constexpr std::string_view MASTER_VOLUME = "MasterVol";
  static constexpr std::string_view SFX_VOLUME = "SFXVol";
  static constexpr std::string_view BGM_VOLUME = "BGMVol";

  std::vector<ExposedParameter> exposedParameters;

  // False (nothing changed, a warning once per name) when the name is not exposed or the value is
  // not a number; the value is clamped to MIN_DB..MAX_DB.
  bool SetFloat(std::string_view name, float dB);
  // False (value untouched) when the name is not exposed.
  bool GetFloat(std::string_view name, float& dB) const;
  // Back to the value the data gave.
  bool ClearFloat(std::string_view name);

  static float DecibelsToGain(float dB);
  // 0 gives MIN_DB.
  static float GainToDecibels(float gain);

  // Groups of this mixer in the current world's asset table. A group's name is the last part of
  // its id: "MainMixer/SFX" is "SFX".
  AudioMixerGroup* FindGroup(std::string_view groupName) const;
  std::vector<AudioMixerGroup*> Groups() const;

  // A mixer with groups Master -> SFX and Master -> BGM and the three exposed parameters at 0 dB,
  // added to the asset table as `id`, `id`/Master, `id`/SFX and `id`/BGM.
  static AudioMixer* CreateDefault(AssetDatabase& db, const std::string& id = "MainMixer");

  static void Reflect(TypeBuilder<AudioMixer>& t);

 private:
  const ExposedParameter* Exposed(std::string_view name) const;
  std::map<std::string, float, std::less<>> values_;
  mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace nk
