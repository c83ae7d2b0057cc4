// Audio source playback: the main clip, overlapping one-shots, pause, and the play log entries.
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_clip_table.h"
#include "platform/audio/audio_system.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"

namespace nk {

namespace {
// Float frame times add up a hair short of whole clip lengths; this much short still ends.
constexpr double END_SLACK_FRAMES = 1e-3;

AudioSystem& SystemOf(const AudioSource* s) { return s->gameObject()->world()->Service<AudioSystem>(); }
}  // namespace

AudioSource::AudioSource(const AudioSource& o)
    : Component(o),
      clip(o.clip),
      volume(o.volume),
      pitch(o.pitch),
      loop(o.loop),
      mute(o.mute),
      playOnAwake(o.playOnAwake),
      outputAudioMixerGroup(o.outputAudioMixerGroup),
      spatialBlend(o.spatialBlend),
      minDistance(o.minDistance),
      maxDistance(o.maxDistance) {}

float AudioSource::ClampedPitch() const { return std::isfinite(pitch) ? std::clamp(pitch, 0.0f, 3.0f) : 1.0f; }

float AudioSource::EffectiveGain(float volumeScale) const {
  if (mute) return 0;
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  float s = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  float gain = v * s;
  if (const AudioMixerGroup* g = outputAudioMixerGroup.Get()) gain *= g->EffectiveGain();
  if (gameObject()) gain *= SystemOf(this).volume();
  return gain;
}

void AudioSource::Record(AudioEvent event, const AudioClip* c, float volumeScale, bool looping) const {
  AudioSystem& sys = SystemOf(this);
  AudioPlayRecord r;
  r.event = event;
  r.time = sys.world().time().unscaledTime;
  r.frame = sys.world().time().frameCount;
  r.source = gameObject()->Path();
  if (c) r.clip = c->displayName();
  if (const AudioMixerGroup* g = outputAudioMixerGroup.Get()) r.group = std::string(g->groupName());
  float v = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  r.volume = v * volumeScale;
  r.gain = EffectiveGain(volumeScale);
  r.loop = looping;
  r.sourceRef = const_cast<AudioSource*>(this);
  sys.Record(std::move(r));
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("audio", "Can not play a disabled audio source");
    return;
  }
  AudioClip* c = clip.Get();
  if (!c) return;
  gameObject()->world()->Service<AudioClipTable>().Prepare(*c);
  Voice v;
  v.id = SystemOf(this).NextVoiceId();
  v.clip = c;
  main_ = std::move(v);
  paused_ = false;
  Record(AudioEvent::Play, c, 1, loop);
}

void AudioSource::Stop() {
  bool sounding = main_.has_value() || !oneShots_.empty();
  main_.reset();
  oneShots_.clear();
  paused_ = false;
  if (sounding) Record(AudioEvent::Stop, nullptr, 1, false);
}

void AudioSource::Pause() {
  if (paused_ || (!main_ && oneShots_.empty())) return;
  paused_ = true;
  Record(AudioEvent::Pause, nullptr, 1, false);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Record(AudioEvent::UnPause, nullptr, 1, false);
}

void AudioSource::PlayOneShot(AudioClip* oneShotClip, float volumeScale) {
  if (!oneShotClip) {
    Log::Warning("audio", "PlayOneShot was called with a null AudioClip");
    return;
  }
  if (!isActiveAndEnabled()) {
    Log::Warning("audio", "Can not play a disabled audio source");
    return;
  }
  gameObject()->world()->Service<AudioClipTable>().Prepare(*oneShotClip);
  Voice v;
  v.id = SystemOf(this).NextVoiceId();
  v.clip = oneShotClip;
  v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 0.0f;
  oneShots_.push_back(std::move(v));
  Record(AudioEvent::PlayOneShot, oneShotClip, oneShots_.back().volumeScale, false);
}

bool AudioSource::isPlaying() const { return !paused_ && (main_.has_value() || !oneShots_.empty()); }

float AudioSource::time() const {
  if (!main_) return 0;
  const AudioClip* c = main_->clip.Get();
  return c && c->frequency > 0 ? static_cast<float>(main_->position / c->frequency) : 0.0f;
}

void AudioSource::SetTime(float seconds) {
  if (!main_) return;
  const AudioClip* c = main_->clip.Get();
  if (!c || !std::isfinite(seconds)) return;
  double frames = static_cast<double>(c->samples());
  main_->position = std::clamp(static_cast<double>(seconds) * c->frequency, 0.0, frames);
}

int64_t AudioSource::timeSamples() const { return main_ ? static_cast<int64_t>(main_->position) : 0; }

void AudioSource::Advance(double dt) {
  if (paused_ || dt <= 0) return;
  double speed = dt * ClampedPitch();
  // Moves a voice on; false once it has run past its clip's end.
  auto step = [&](Voice& v, bool looping) {
    const AudioClip* c = v.clip.Get();
    if (!c || c->frequency <= 0) return false;
    double frames = static_cast<double>(c->samples());
    v.position += speed * c->frequency;
    if (v.position + END_SLACK_FRAMES < frames) return true;
    if (looping && frames > 0) {
      v.position = std::fmod(v.position, frames);
      return true;
    }
    return false;
  };
  if (main_ && !step(*main_, loop)) {
    Ref<AudioClip> ended = main_->clip;
    main_.reset();
    Record(AudioEvent::End, ended.Get(), 1, false);
  }
  for (size_t i = 0; i < oneShots_.size();) {
    if (step(oneShots_[i], false)) {
      ++i;
      continue;
    }
    Voice ended = std::move(oneShots_[i]);
    oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
    Record(AudioEvent::End, ended.clip.Get(), ended.volumeScale, false);
  }
}

void AudioSource::OnEnable() {
  SystemOf(this).Register(this);
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  SystemOf(this).Unregister(this);
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& t) {
  t.Default("clip", &AudioSource::clip);
  t.Default("volume", &AudioSource::volume);
  t.Default("pitch", &AudioSource::pitch);
  t.Default("loop", &AudioSource::loop);
  t.Default("mute", &AudioSource::mute);
  t.Default("playOnAwake", &AudioSource::playOnAwake);
  t.Default("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
  t.Default("spatialBlend", &AudioSource::spatialBlend);
  t.Default("minDistance", &AudioSource::minDistance);
  t.Default("maxDistance", &AudioSource::maxDistance);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}

NK_REGISTER_COMPONENT(AudioSource)

}  // namespace nk
