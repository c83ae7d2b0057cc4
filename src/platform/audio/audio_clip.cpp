// Audio clip samples, length and field table.
#include "platform/audio/audio_clip.h"

#include <cmath>

#include "platform/core/log.h"

namespace nk {

void AudioParam::Reflect(TypeBuilder<AudioParam>& t) {
  t.Field("name", &AudioParam::name);
  t.Field("value", &AudioParam::value);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int64_t frames, int ch, int freq) {
  auto clip = std::make_unique<AudioClip>();
  clip->SetName(name);
  clip->SetId(std::move(name));
  if (frames < 0 || (ch != 1 && ch != 2) || freq <= 0) {
    Log::Warning("audio", "clip '" + clip->id() + "' needs 1 or 2 channels, a positive rate and a length");
    return clip;
  }
  clip->SetData(std::vector<float>(static_cast<size_t>(frames * ch), 0.0f), ch, freq);
  clip->duration = static_cast<float>(static_cast<double>(frames) / freq);
  return clip;
}

bool AudioClip::SetData(std::vector<float> interleaved, int ch, int freq) {
  if ((ch != 1 && ch != 2) || freq <= 0) {
    Log::Warning("audio", "clip '" + displayName() + "': samples need 1 or 2 channels and a positive rate");
    return false;
  }
  interleaved.resize(interleaved.size() - interleaved.size() % static_cast<size_t>(ch));
  samples_ = std::make_shared<const std::vector<float>>(std::move(interleaved));
  channels = ch;
  frequency = freq;
  return true;
}

const std::vector<float>& AudioClip::data() const {
  static const std::vector<float> none;
  return samples_ ? *samples_ : none;
}

int64_t AudioClip::samples() const {
  int ch = channels == 2 ? 2 : 1;
  if (hasData()) return static_cast<int64_t>(samples_->size() / static_cast<size_t>(ch));
  if (!(duration > 0) || frequency <= 0) return 0;
  return static_cast<int64_t>(std::llround(static_cast<double>(duration) * frequency));
}

float AudioClip::length() const {
  if (frequency <= 0) return 0;
  return static_cast<float>(static_cast<double>(samples()) / frequency);
}

float AudioClip::Parameter(std::string_view n, float fallback) const {
  for (const AudioParam& p : parameters)
    if (p.name == n) return p.value;
  return fallback;
}

void AudioClip::Reflect(TypeBuilder<AudioClip>& t) {
  t.Default("generator", &AudioClip::generator);
  t.Default("parameters", &AudioClip::parameters);
  t.Default("duration", &AudioClip::duration);
  t.Default("frequency", &AudioClip::frequency);
  t.Default("channels", &AudioClip::channels);
}

NK_REGISTER_ASSET(AudioClip)

}  // namespace nk
