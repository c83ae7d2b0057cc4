// The software mixer behind the SDL audio callback.
#include "voice_mixer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"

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

void VoiceMixer::SpatialGains(const AudioVoice& v, const ListenerPose& listener, float& left, float& right) {
  float gain = std::isfinite(v.gain) ? std::max(0.0f, v.gain) : 0.0f;
  float blend = std::isfinite(v.spatialBlend) ? math::Clamp01(v.spatialBlend) : 0.0f;
  left = right = gain;
  if (blend <= 0) return;
  Vector3 to = v.worldPosition - listener.position;
  float distance = glm::length(to);
  float minD = v.source ? std::max(0.01f, v.source->minDistance) : 1.0f;
  float maxD = v.source ? std::max(minD, v.source->maxDistance) : 500.0f;
  float falloff = distance <= minD ? 1.0f : distance >= maxD ? 0.0f : minD / distance;
  // Equal-power pan by how far to the listener's right the sound is.
  float side = distance > 1e-4f ? glm::dot(math::Rotate(listener.rotation, math::Right()), to / distance) : 0.0f;
  float angle = (side * blend + 1) * 0.25f * math::PI;
  float k = math::Lerp(1.0f, falloff, blend);
  // Centred, both sides keep the plain gain; the pan then moves power between them.
  left = gain * k * std::cos(angle) * std::sqrt(2.0f);
  right = gain * k * std::sin(angle) * std::sqrt(2.0f);
}

void VoiceMixer::Submit(const std::vector<AudioVoice>& voices, const ListenerPose& listener) {
  std::vector<Incoming> next;
  next.reserve(voices.size());
  for (const AudioVoice& v : voices) {
    if (!v.pcm || v.pcm->empty() || v.frequency <= 0 || (v.channels != 1 && v.channels != 2)) continue;
    float left = 0, right = 0;
    SpatialGains(v, listener, left, right);
    float pitch = std::isfinite(v.pitch) ? std::clamp(v.pitch, 0.0f, 3.0f) : 1.0f;
    next.push_back({v.id, v.pcm, v.channels, v.frequency, v.position, left, right, pitch, v.loop});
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
      float left = it->left, right = it->right;
      it->v = std::move(in);
      it->position = pos;
      it->left = left;
      it->right = right;
      it->ended = ended;
      it->stopping = false;
    } else {
      double start = in.position;
      playing_.push_back(Playing{std::move(in), start, 0.0f, 0.0f});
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
    float targetL = p.stopping ? 0.0f : p.v.left, targetR = p.stopping ? 0.0f : p.v.right;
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
      auto glide = [step](float& g, float target) {
        if (g != target) g = g < target ? std::min(target, g + step) : std::max(target, g - step);
      };
      glide(p.left, targetL);
      glide(p.right, targetR);
      glide(master, masterTarget);
      out[2 * i] += l * p.left * master;
      out[2 * i + 1] += r * p.right * master;
      p.position += advance;
      if (p.stopping && p.left <= 0 && p.right <= 0) {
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
