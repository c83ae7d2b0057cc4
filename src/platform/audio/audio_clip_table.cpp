// Clip look-up by name and on-demand synthesis.
#include "platform/audio/audio_clip_table.h"

#include "platform/core/asset.h"
#include "platform/core/log.h"

namespace nk {

AudioClip* AudioClipTable::Register(std::unique_ptr<AudioClip> clip) {
  if (!clip) return nullptr;
  std::string key = clip->displayName();
  AudioClip* raw = clip.get();
  clips_[key] = std::move(clip);
  return raw;
}

AudioClip* AudioClipTable::Find(std::string_view name) {
  AudioClip* clip = nullptr;
  if (auto it = clips_.find(name); it != clips_.end()) clip = it->second.get();
  else if (AssetDatabase* db = world_.FindService<AssetDatabase>()) clip = db->FindAs<AudioClip>(name);
  if (clip) Prepare(*clip);
  return clip;
}

std::vector<AudioClip*> AudioClipTable::Registered() const {
  std::vector<AudioClip*> out;
  for (const auto& [k, c] : clips_) out.push_back(c.get());
  return out;
}

bool AudioClipTable::Prepare(AudioClip& clip) {
  if (clip.hasData()) return true;
  if (clip.generator.empty() || !synth_) return false;
  if (!tried_.insert(clip.InstanceID()).second) return false;
  if (!synth_(clip) || !clip.hasData()) {
    Log::Warning("audio", "could not make clip '" + clip.displayName() + "' with generator '" + clip.generator + "'");
    return false;
  }
  return true;
}

}  // namespace nk
