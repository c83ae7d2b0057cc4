// AudioClip: a sound as PCM samples (mono or stereo floats, interleaved) at a sample rate. A clip
// written in data can instead describe how to make it (a generator name and settings) and how long
// it is; the world's AudioClipTable fills its samples from that when a synthesiser is installed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace nk {

struct AudioParam {
  static constexpr std::string_view StaticTypeName() { return "AudioParam"; }
  std::string name;
  float value = 0;
  static void Reflect(TypeBuilder<AudioParam>& t);
};

class AudioClip : public Asset {
  NK_ASSET(AudioClip)

 public:
  static constexpr int DEFAULT_FREQUENCY = 44100;

  // Description for clips made by a synthesiser (scene data).
  std::string generator;
  std::vector<AudioParam> parameters;
  float duration = 0;  // seconds; the length until samples exist
  int frequency = DEFAULT_FREQUENCY;
  int channels = 1;

  // Silence of the given length (name and id both `name`); an empty clip, with a warning, for a
  // bad layout.
  static std::unique_ptr<AudioClip> Create(std::string name, int64_t frames, int channels, int frequency);

  // Replaces the samples. Channels must be 1 or 2 and the rate positive; a trailing partial
  // frame is dropped. Returns false (clip unchanged) otherwise.
  bool SetData(std::vector<float> interleaved, int channels, int frequency);
  const std::vector<float>& data() const;
  bool hasData() const { return samples_ && !samples_->empty(); }
  // The samples as a shared, never-changing buffer (SetData makes a new one), so a mixer on
  // another thread can keep reading it after the clip is changed or gone.
  std::shared_ptr<const std::vector<float>> pcm() const { return samples_; }

  // Sample frames (one value per channel each): from the samples, or from `duration` while
  // there are none.
  int64_t samples() const;
  // Seconds.
  float length() const;
  // The clip's name, or its id when it has no name of its own.
  const std::string& displayName() const { return name().empty() ? id() : name(); }
  float Parameter(std::string_view name, float fallback = 0) const;

  static void Reflect(TypeBuilder<AudioClip>& t);

 private:
  std::shared_ptr<const std::vector<float>> samples_;
};

}  // namespace nk
