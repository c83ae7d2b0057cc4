// The software mixer behind the SDL audio callback.
#include "voice_mixer.h"

#include <algorithm>
#include <cmath>

namespace nk::desktop {

namespace {
// Gain changes and fade-outs take about this long.
constexpr float GLIDE_SECONDS = 0.005f;
}  // namespace

VoiceMixer::VoiceMixer(int outputRate) : rate_(outputRate > 0 ? outputRate : 44100) {}

void VoiceMixer::SetOutputRate(int rate) {
  std::lock_guard lock(mutex_);
  if (rate > 0) rate_ = rate;
}

void VoiceMixer::Submit(const std::vector<AudioVoice>& voices) {
  std::vector<Incoming> next;
  next.reserve(voices.size());
  for (const AudioVoice& v : voices) {
    if (!v.pcm || v.pcm->empty() || v.frequency <= 0 || (v.channels != 1 && v.channels != 2)) continue;
    float gain = std::isfinite(v.gain) ? std::max(0.0f, v.gain) : 0.0f;
    float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 3.0f) : 1.0f;
    next.push_back({v.id, v.pcm, v.channels, v.frequency, v.position, gain, pitch, v.loop});
  }
  std::lock_guard lock(mutex_);
  pending_ = std::move(next);
  hasPending_ = true;
}

void VoiceMixer::SetMasterGain(float gain) {
  std::lock_guard lock(mutex_);
  masterTarget_ = std::isfinite(gain) ? std::clamp(gain, 0.0f, 4.0f) : 1.0f;
}

void VoiceMixer::TakeSnapshot() {
  // The audio thread must never wait on the game: when the lock is busy, this buffer plays
  // on with what it had.
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock()) return;
  if (!hasPending_) return;
  std::vector<Incoming> snapshot = std::move(pending_);
  pending_.clear();
  hasPending_ = false;
  lock.unlock();

  for (Playing& p : playing_) p.stopping = true;
  for (Incoming& in : snapshot) {
    auto it = std::find_if(playing_.begin(), playing_.end(), [&](const Playing& p) { return p.v.id == in.id; });
    if (it != playing_.end()) {
      // Known voice: keep our own position, take the new gain, pitch and loop flag.
      bool ended = it->ended;
      double pos = it->position;
      float gain = it->gain;
      it->v = std::move(in);
      it->position = pos;
      it->gain = gain;
      it->ended = ended;
      it->stopping = false;
    } else {
      double start = in.position;
      playing_.push_back(Playing{std::move(in), start, 0.0f});
    }
  }
}

void VoiceMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
  TakeSnapshot();
  float masterTarget;
  {
    std::unique_lock lock(mutex_, std::try_to_lock);
    masterTarget = lock.owns_lock() ? masterTarget_ : master_;
  }
  float step = 1.0f / (GLIDE_SECONDS * static_cast<float>(rate_));
  int active = 0;
  for (Playing& p : playing_) {
    if (p.ended) continue;
    const std::vector<float>& pcm = *p.v.pcm;
    int ch = p.v.channels;
    double length = static_cast<double>(pcm.size() / static_cast<size_t>(ch));
    double advance = static_cast<double>(p.v.frequency) * p.v.pitch / rate_;
    float target = p.stopping ? 0.0f : p.v.gain;
    float master = master_;
    ++active;
    for (int i = 0; i < frames; ++i) {
      if (p.position >= length) {
        if (!p.v.loop || length <= 0) {
          p.ended = true;
          break;
        }
        p.position = std::fmod(p.position, length);
      }
      // Linear interpolation between neighbouring frames (wrapping for loops).
      size_t i0 = static_cast<size_t>(p.position);
      size_t i1 = i0 + 1 < static_cast<size_t>(length) ? i0 + 1 : (p.v.loop ? 0 : i0);
      float frac = static_cast<float>(p.position - static_cast<double>(i0));
      float l = pcm[i0 * ch] + (pcm[i1 * ch] - pcm[i0 * ch]) * frac;
      float r = ch == 2 ? pcm[i0 * 2 + 1] + (pcm[i1 * 2 + 1] - pcm[i0 * 2 + 1]) * frac : l;
      if (p.gain != target) p.gain = p.gain < target ? std::min(target, p.gain + step) : std::max(target, p.gain - step);
      if (master != masterTarget)
        master = master < masterTarget ? std::min(masterTarget, master + step) : std::max(masterTarget, master - step);
      out[2 * i] += l * p.gain * master;
      out[2 * i + 1] += r * p.gain * master;
      p.position += advance;
      if (p.stopping && p.gain <= 0) {
        p.ended = true;
        break;
      }
    }
  }
  // The master gain glides at the same pace whether or not anything sounds.
  float moved = step * static_cast<float>(frames);
  master_ = master_ < masterTarget ? std::min(masterTarget, master_ + moved) : std::max(masterTarget, master_ - moved);
  std::erase_if(playing_, [](const Playing& p) { return p.ended && p.stopping; });
  // An ended voice the model still lists stays (silent) so it is not started again.
  lastActive_ = active;
  for (size_t i = 0; i < static_cast<size_t>(frames) * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace nk::desktop
