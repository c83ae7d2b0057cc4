// The world's clips by name: clips made in code are registered here (owned by the table), clips
// from data are found through the asset table by id. A synthesiser installed by the front end
// makes the samples of clips that only describe themselves.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/world.h"

namespace nk {

class AudioClipTable : public WorldService {
 public:
  explicit AudioClipTable(World& w) : world_(w) {}

  // Takes the clip under its display name; a clip already there under that name is replaced
  // (and references to the old one read empty from then on).
  AudioClip* Register(std::unique_ptr<AudioClip> clip);
  // A registered clip by name, else an AudioClip asset with that id; then prepared.
  AudioClip* Find(std::string_view name);
  std::vector<AudioClip*> Registered() const;

  // Fills a clip's samples from its generator description; returns whether it did.
  using Synthesizer = std::function<bool(AudioClip&)>;
  void SetSynthesizer(Synthesizer fn) { synth_ = std::move(fn); }
  // Makes the clip's samples if it has none, a generator and a synthesiser is installed; each
  // clip is tried once. Returns whether the clip has samples afterwards.
  bool Prepare(AudioClip& clip);

 private:
  World& world_;
  std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips_;
  Synthesizer synth_;
  std::set<uint64_t> tried_;
};

}  // namespace nk
