// What the audio model reports: the play log that tests read, and the sounding voices that the
// desktop mixer turns into samples.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

class AudioSource;
class AudioClip;

enum class AudioEvent { Play, PlayOneShot, Stop, Pause, UnPause, End };
NK_DESCRIBE_ENUM(AudioEvent, Play, PlayOneShot, Stop, Pause, UnPause, End)

struct AudioPlayRecord {
  AudioEvent event = AudioEvent::Play;
  double time = 0;        // unscaled seconds since the world began
  int64_t frame = 0;
  std::string source;     // object path of the source
  std::string clip;       // clip name, empty for Stop, Pause and UnPause
  std::string group;      // mixer group name, empty when routed straight out
  float volume = 0;       // the source's volume times the one-shot's scale
  float gain = 0;         // effective gain at that moment (volume, mute, groups, listener)
  bool loop = false;
  Ref<AudioSource> sourceRef;
};

// One sound being made now. `id` stays the same for as long as the sound lasts. The two pointers
// are for the main thread during this frame; a mixer on another thread reads `pcm`, `channels`
// and `frequency`, which stay valid however the clip changes.
struct AudioVoice {
  uint64_t id = 0;
  const AudioSource* source = nullptr;
  const AudioClip* clip = nullptr;
  std::shared_ptr<const std::vector<float>> pcm;  // interleaved; empty for a clip without samples
  int channels = 1;
  int frequency = 44100;
  bool oneShot = false;
  double position = 0;  // sample frames into the clip
  float gain = 0;       // effective gain
  float pitch = 1;
  bool loop = false;
  Vector3 worldPosition{0, 0, 0};
  float spatialBlend = 0;  // 0 plain stereo, 1 fully positioned
};

}  // namespace nk
