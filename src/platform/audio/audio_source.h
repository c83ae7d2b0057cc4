// AudioSource: plays clips on its object, through a mixer group. Its main clip plays, loops,
// pauses and stops; one-shots overlap on top and end by themselves. Playback advances with real
// (unscaled) time at the start of each frame, so a paused game (time scale 0) still has music;
// a sound started during frame N first moves at frame N + 1.
#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer_group.h"
#include "platform/audio/audio_types.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

class AudioSource : public Component {
  NK_COMPONENT(AudioSource)

 public:
  AudioSource() = default;
  // Copies the settings, not what is playing.
  AudioSource(const AudioSource& o);

  Ref<AudioClip> clip;
  float volume = 1;  // read as 0..1
  float pitch = 1;   // playback speed, read as 0..3
  bool loop = false;
  bool mute = false;  // silent but still playing
  bool playOnAwake = true;  // plays each time it becomes enabled, when it has a clip
  Ref<AudioMixerGroup> outputAudioMixerGroup;
  float spatialBlend = 0;
  float minDistance = 1;
  float maxDistance = 500;

  // Starts `clip` from the beginning (also when it was paused). A disabled source warns.
  void Play();
  // Stops the clip and every one-shot.
  void Stop();
  // Holds the clip and the one-shots where they are.
  void Pause();
  void UnPause();
  // Plays a clip once over whatever sounds, at volume x volumeScale.
  void PlayOneShot(AudioClip* oneShotClip, float volumeScale = 1);

  // The clip or a one-shot sounds (not paused).
  bool isPlaying() const;
  bool isPaused() const { return paused_; }
  // Seconds into the playing clip (0 when none).
  float time() const;
  void SetTime(float seconds);
  int64_t timeSamples() const;
  size_t oneShotCount() const { return oneShots_.size(); }

  // volume x scale (0 when muted) x the group chain's gain x the listener volume.
  float EffectiveGain(float volumeScale = 1) const;

  void OnEnable() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<AudioSource>& t);

 private:
  friend class AudioSystem;
  struct Voice {
    uint64_t id = 0;
    Ref<AudioClip> clip;
    double position = 0;  // frames
    float volumeScale = 1;
  };
  // Moves every voice on by dt seconds; ended voices are logged and dropped.
  void Advance(double dt);
  void Record(AudioEvent event, const AudioClip* c, float volumeScale, bool looping) const;
  float ClampedPitch() const;

  std::optional<Voice> main_;
  std::vector<Voice> oneShots_;
  bool paused_ = false;
};

}  // namespace nk
