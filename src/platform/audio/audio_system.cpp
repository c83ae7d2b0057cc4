// Advancing the sources each frame, the bounded play log and the voice list.
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/core/transform.h"

namespace nk {

void AudioSystem::SetVolume(float v) { volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_; }

void AudioSystem::InputPhase(float unscaledDt) {
  if (paused_) return;
  // A snapshot: nothing in Advance adds sources, but the list may lose dead entries.
  std::vector<Ref<AudioSource>> snapshot = sources_;
  for (const Ref<AudioSource>& r : snapshot)
    if (AudioSource* s = r.Get()) s->Advance(unscaledDt);
}

void AudioSystem::Record(AudioPlayRecord r) {
  log_.push_back(std::move(r));
  while (log_.size() > LOG_LIMIT) {
    log_.pop_front();
    ++dropped_;
  }
}

int AudioSystem::CountPlays(std::string_view clipName) const {
  int n = 0;
  for (const AudioPlayRecord& r : log_)
    if ((r.event == AudioEvent::Play || r.event == AudioEvent::PlayOneShot) && (clipName.empty() || r.clip == clipName))
      ++n;
  return n;
}

const AudioPlayRecord* AudioSystem::LastPlay(std::string_view clipName) const {
  for (auto it = log_.rbegin(); it != log_.rend(); ++it)
    if ((it->event == AudioEvent::Play || it->event == AudioEvent::PlayOneShot) &&
        (clipName.empty() || it->clip == clipName))
      return &*it;
  return nullptr;
}

std::vector<AudioVoice> AudioSystem::Voices() const {
  std::vector<AudioVoice> out;
  if (paused_) return out;
  for (const Ref<AudioSource>& r : sources_) {
    const AudioSource* s = r.Get();
    if (!s || s->paused_ || !s->isActiveAndEnabled()) continue;
    auto add = [&](const AudioSource::Voice& v, bool oneShot) {
      const AudioClip* c = v.clip.Get();
      if (!c) return;
      AudioVoice a;
      a.id = v.id;
      a.source = s;
      a.clip = c;
      a.pcm = c->pcm();
      a.channels = c->channels;
      a.frequency = c->frequency;
      a.oneShot = oneShot;
      a.position = v.position;
      a.gain = s->EffectiveGain(v.volumeScale);
      a.pitch = s->ClampedPitch();
      a.loop = !oneShot && s->loop;
      a.worldPosition = s->transform()->position();
      a.spatialBlend = s->spatialBlend;
      out.push_back(a);
    };
    if (s->main_) add(*s->main_, false);
    for (const AudioSource::Voice& v : s->oneShots_) add(v, true);
  }
  return out;
}

std::vector<AudioSource*> AudioSystem::Sources() const {
  std::vector<AudioSource*> out;
  for (const Ref<AudioSource>& r : sources_)
    if (AudioSource* s = r.Get()) out.push_back(s);
  return out;
}

void AudioSystem::Register(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Unregister(AudioSource* s) {
  std::erase_if(sources_, [s](const Ref<AudioSource>& r) { return r == s || !r; });
}

}  // namespace nk
