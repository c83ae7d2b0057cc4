// The world's audio: it moves every playing source on at the start of each frame (real time),
// keeps the play log that tests read, and lists the voices the desktop mixer should sound.
#pragma once
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "platform/audio/audio_types.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace nk {

class AudioSource;

class AudioSystem : public WorldService {
 public:
  // The log keeps the latest records; older ones are dropped and counted.
  static constexpr size_t LOG_LIMIT = 10000;

  explicit AudioSystem(World& w) : world_(w) {}
  void InputPhase(float unscaledDt) override;

  // ---- the listener: pausing holds every source; the volume scales every gain.
  bool paused() const { return paused_; }
  void SetPaused(bool p) { paused_ = p; }
  float volume() const { return volume_; }
  void SetVolume(float v);

  // ---- the play log
  const std::deque<AudioPlayRecord>& log() const { return log_; }
  void ClearLog() { log_.clear(); }
  uint64_t droppedRecords() const { return dropped_; }
  // Play and PlayOneShot records of the clip (every clip when empty).
  int CountPlays(std::string_view clipName = {}) const;
  // The latest Play or PlayOneShot record of the clip (any clip when empty), or null.
  const AudioPlayRecord* LastPlay(std::string_view clipName = {}) const;
  void Record(AudioPlayRecord r);

  // ---- what sounds now (paused sources and a paused listener sound nothing)
  std::vector<AudioVoice> Voices() const;
  std::vector<AudioSource*> Sources() const;

  // Used by AudioSource.
  void Register(AudioSource* s);
  void Unregister(AudioSource* s);
  uint64_t NextVoiceId() { return ++lastVoiceId_; }
  World& world() { return world_; }

 private:
  World& world_;
  std::vector<Ref<AudioSource>> sources_;
  std::deque<AudioPlayRecord> log_;
  uint64_t dropped_ = 0;
  uint64_t lastVoiceId_ = 0;
  bool paused_ = false;
  float volume_ = 1;
};

}  // namespace nk
