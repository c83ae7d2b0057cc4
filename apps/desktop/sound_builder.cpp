// Oscillators, envelopes and filtered noise for the clip recipes.
#include "sound_builder.h"

#include <algorithm>
#include <cmath>

namespace nk::desktop {

namespace {
constexpr float TAU = 6.28318530717958647692f;
// Every note ends with at least this ramp so no clip clicks.
constexpr float MIN_RAMP = 0.004f;

float Oscillate(Wave w, float phase) {  // phase in cycles, [0, 1)
  switch (w) {
    case Wave::Sine: return std::sin(phase * TAU);
    case Wave::Square: return phase < 0.5f ? 1.0f : -1.0f;
    case Wave::Triangle: return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Saw: return 2.0f * phase - 1.0f;
  }
  return 0;
}
}  // namespace

SoundBuilder::SoundBuilder(float seconds, int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 44100) {
  double frames = std::isfinite(seconds) && seconds > 0 ? std::llround(static_cast<double>(seconds) * rate_) : 0;
  buffer_.assign(static_cast<size_t>(frames), 0.0f);
}

float SoundBuilder::NoteHz(int midiNote) { return 440.0f * std::pow(2.0f, static_cast<float>(midiNote - 69) / 12.0f); }

float SoundBuilder::Level(const Envelope& env, float t, float length) const {
  if (t < 0 || t >= length) return 0;
  float attack = std::max(env.attack, MIN_RAMP);
  float release = std::max(env.release, MIN_RAMP);
  float level = 1;
  if (env.halfLife > 0) level = std::exp2(-std::max(0.0f, t - attack) / env.halfLife);
  else if (t > attack && env.decay > 0)
    level = t < attack + env.decay ? 1 - (1 - env.sustain) * (t - attack) / env.decay : env.sustain;
  else if (t > attack) level = env.sustain;
  if (t < attack) level *= t / attack;
  float untilEnd = length - t;
  if (untilEnd < release) level *= untilEnd / release;
  return level;
}

void SoundBuilder::Tone(Wave wave, float start, float length, float freq, float volume, const Envelope& env,
                        float freqEnd, float vibratoHz, float vibratoDepth) {
  if (!(length > 0) || !(freq > 0)) return;
  size_t first = static_cast<size_t>(std::max(0.0f, start) * static_cast<float>(rate_));
  size_t count = static_cast<size_t>(length * static_cast<float>(rate_));
  double phase = 0;
  float dt = 1.0f / static_cast<float>(rate_);
  for (size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
    float t = static_cast<float>(i) * dt;
    float f = freqEnd > 0 ? freq * std::pow(freqEnd / freq, t / length) : freq;
    if (vibratoHz > 0) f *= 1 + vibratoDepth * std::sin(TAU * vibratoHz * t);
    buffer_[first + i] += volume * Level(env, t, length) * Oscillate(wave, static_cast<float>(phase));
    phase += static_cast<double>(f) * dt;
    phase -= std::floor(phase);
  }
}

void SoundBuilder::Chord(Wave wave, float start, float length, const std::vector<float>& freqs, float volume,
                         const Envelope& env) {
  if (freqs.empty()) return;
  float each = volume / std::sqrt(static_cast<float>(freqs.size()));
  for (float f : freqs) Tone(wave, start, length, f, each, env);
}

void SoundBuilder::Noise(float start, float length, float volume, const Envelope& env, float cutoffHz,
                         float highpassHz) {
  if (!(length > 0)) return;
  size_t first = static_cast<size_t>(std::max(0.0f, start) * static_cast<float>(rate_));
  size_t count = static_cast<size_t>(length * static_cast<float>(rate_));
  float dt = 1.0f / static_cast<float>(rate_);
  float lowAlpha = cutoffHz > 0 ? 1 - std::exp(-TAU * cutoffHz * dt) : 1.0f;
  float highAlpha = highpassHz > 0 ? 1 - std::exp(-TAU * highpassHz * dt) : 0.0f;
  float low = 0, slow = 0;
  for (size_t i = 0; i < count && first + i < buffer_.size(); ++i) {
    noiseState_ = noiseState_ * 1664525u + 1013904223u;  // reproducible: same clip every run
    float white = static_cast<float>(noiseState_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    low += lowAlpha * (white - low);
    float s = low;
    if (highpassHz > 0) {
      slow += highAlpha * (low - slow);
      s = low - slow;
    }
    buffer_[first + i] += volume * Level(env, static_cast<float>(i) * dt, length) * s;
  }
}

void SoundBuilder::LoopCrossfade(float seconds) {
  size_t n = buffer_.size();
  size_t x = std::isfinite(seconds) && seconds > 0 ? static_cast<size_t>(seconds * static_cast<float>(rate_)) : 0;
  if (x == 0 || 2 * x > n) return;
  // The first x samples hand over from the tail (which is what would come before them in an
  // endless recording) to the buffer's own start.
  for (size_t i = 0; i < x; ++i) {
    float w = static_cast<float>(i) / static_cast<float>(x);
    buffer_[i] = buffer_[i] * std::sqrt(w) + buffer_[n - x + i] * std::sqrt(1 - w);
  }
  buffer_.resize(n - x);
  // The loop is a circle now: start it where the sound crosses zero, so it also begins and ends
  // quietly.
  size_t m = buffer_.size(), best = 0;
  float bestLevel = INFINITY;
  for (size_t k = 1; k < m; ++k) {
    float a = buffer_[k - 1], b = buffer_[k];
    if ((a <= 0) == (b <= 0)) continue;
    float level = std::max(std::fabs(a), std::fabs(b));
    if (level < bestLevel) bestLevel = level, best = k;
  }
  std::rotate(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(best), buffer_.end());
  looped_ = true;
}

void SoundBuilder::LoopWrap(float seconds, float settle) {
  size_t n = buffer_.size();
  size_t x = std::isfinite(seconds) && seconds > 0 ? static_cast<size_t>(std::llround(seconds * static_cast<float>(rate_))) : 0;
  if (x == 0 || 2 * x > n) return;
  size_t loop = n - x;
  for (size_t i = 0; i < x; ++i) buffer_[i] += buffer_[loop + i];
  buffer_.resize(loop);
  size_t search = std::min(loop, static_cast<size_t>(std::max(0.0f, settle) * static_cast<float>(rate_)) + 1);
  size_t best = 0;
  float bestLevel = INFINITY;
  for (size_t k = 1; k < search; ++k) {
    float a = buffer_[k - 1], b = buffer_[k];
    if ((a <= 0) == (b <= 0)) continue;
    float level = std::max(std::fabs(a), std::fabs(b));
    if (level < bestLevel) bestLevel = level, best = k;
  }
  std::rotate(buffer_.begin(), buffer_.begin() + static_cast<std::ptrdiff_t>(best), buffer_.end());
  looped_ = true;
}

std::vector<float> SoundBuilder::Finish(float peak) {
  float top = 0;
  for (float s : buffer_) top = std::max(top, std::fabs(s));
  if (top > 0 && peak > 0) {
    float k = peak / top;
    for (float& s : buffer_) s *= k;
  }
  if (looped_) return std::move(buffer_);
  // Whatever the recipe left ringing fades out over the last few milliseconds.
  size_t ramp = std::min(buffer_.size(), static_cast<size_t>(MIN_RAMP * static_cast<float>(rate_)));
  for (size_t i = 0; i < ramp; ++i)
    buffer_[buffer_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
  return std::move(buffer_);
}

}  // namespace nk::desktop
