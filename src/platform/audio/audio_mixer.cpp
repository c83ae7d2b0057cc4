// Mixer parameters in decibels, decibel/gain conversion, groups and the default mixer.
#include "platform/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_mixer_group.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {

void ExposedParameter::Reflect(TypeBuilder<ExposedParameter>& t) {
  t.Field("name", &ExposedParameter::name);
  t.Default("value", &ExposedParameter::value);
}

const ExposedParameter* AudioMixer::Exposed(std::string_view name) const {
  for (const ExposedParameter& p : exposedParameters)
    if (p.name == name) return &p;
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float dB) {
  if (!Exposed(name)) {
    if (warned_.insert(std::string(name)).second)
      Log::Warning("audio", "mixer '" + id() + "' exposes no parameter '" + std::string(name) + "'");
    return false;
  }
  if (std::isnan(dB)) {
    Log::Warning("audio", "mixer '" + id() + "': '" + std::string(name) + "' set to a value that is not a number");
    return false;
  }
  float v = std::clamp(dB, MIN_DB, MAX_DB);
  if (auto it = values_.find(name); it != values_.end()) it->second = v;
  else values_.emplace(std::string(name), v);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& dB) const {
  const ExposedParameter* p = Exposed(name);
  if (!p) return false;
  auto it = values_.find(name);
  dB = it != values_.end() ? it->second : std::clamp(p->value, MIN_DB, MAX_DB);
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  if (!Exposed(name)) return false;
  if (auto it = values_.find(name); it != values_.end()) values_.erase(it);
  return true;
}

float AudioMixer::DecibelsToGain(float dB) {
  if (std::isnan(dB) || dB <= MIN_DB) return 0.0f;
  return std::pow(10.0f, std::min(dB, MAX_DB) / 20.0f);
}

float AudioMixer::GainToDecibels(float gain) {
  if (!(gain > 0)) return MIN_DB;
  return std::clamp(20.0f * std::log10(gain), MIN_DB, MAX_DB);
}

std::vector<AudioMixerGroup*> AudioMixer::Groups() const {
  World* w = World::CurrentOrNull();
  AssetDatabase* db = w ? w->FindService<AssetDatabase>() : nullptr;
  if (!db) return {};
  std::vector<AudioMixerGroup*> out;
  for (AudioMixerGroup* g : db->All<AudioMixerGroup>())
    if (g->audioMixer.Get() == this) out.push_back(g);
  return out;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view groupName) const {
  for (AudioMixerGroup* g : Groups())
    if (g->groupName() == groupName) return g;
  return nullptr;
}

AudioMixer* AudioMixer::CreateDefault(AssetDatabase& db, const std::string& id) {
  auto mixer = std::make_unique<AudioMixer>();
  mixer->SetId(id);
  mixer->SetName(id);
  for (std::string_view p : {MASTER_VOLUME, SFX_VOLUME, BGM_VOLUME}) mixer->exposedParameters.push_back({std::string(p), 0});
  auto* m = static_cast<AudioMixer*>(db.Add(std::move(mixer)));

  auto group = [&](const std::string& name, std::string_view param, AudioMixerGroup* parent) {
    auto g = std::make_unique<AudioMixerGroup>();
    g->SetId(id + "/" + name);
    g->SetName(name);
    g->audioMixer = m;
    g->parent = parent;
    g->volumeParameter = std::string(param);
    return static_cast<AudioMixerGroup*>(db.Add(std::move(g)));
  };
  AudioMixerGroup* master = group("Master", MASTER_VOLUME, nullptr);
  group("SFX", SFX_VOLUME, master);
  group("BGM", BGM_VOLUME, master);
  return m;
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& t) { t.Default("exposedParameters", &AudioMixer::exposedParameters); }

NK_REGISTER_ASSET(AudioMixer)

}  // namespace nk
