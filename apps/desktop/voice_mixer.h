// Mixes the audio model's sounding voices into interleaved stereo floats. The main thread hands
// over a snapshot once a frame; the audio callback mixes from its own copy, keeping each voice's
// read position itself so playback is continuous between frames. Gains glide over a few
// milliseconds and voices that stop fade out, so nothing clicks.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/audio_types.h"
#include "platform/math/math.h"

namespace nk::desktop {

// Where the ears are: positioned voices (spatial blend above 0) are panned by where they are
// from the listener's right and fall off with distance beyond the source's minDistance
// (gain minDistance / distance, silent past maxDistance).
struct ListenerPose {
  Vector3 position{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

class VoiceMixer {
 public:
  explicit VoiceMixer(int outputRate = 44100);

  // ---- main thread
  // What sounds now (AudioSystem::Voices()); voices missing from it fade out.
  void Submit(const std::vector<AudioVoice>& voices, const ListenerPose& listener = ListenerPose());
  // The left and right gains of one voice as Submit works them out.
  static void SpatialGains(const AudioVoice& v, const ListenerPose& listener, float& left, float& right);
  // A gain over everything (1 normally; 0 mutes, e.g. while the window is in the background).
  void SetMasterGain(float gain);
  void SetOutputRate(int rate);
  int outputRate() const { return rate_; }

  // ---- audio thread
  // Writes `frames` stereo frames (2 floats each) to `out`, replacing what was there.
  void Mix(float* out, int frames);
  // Voices mixed in the last call (for tests and the overlay).
  int activeVoices() const { return lastActive_; }

 private:
  struct Incoming {
    uint64_t id;
    std::shared_ptr<const std::vector<float>> pcm;
    int channels, frequency;
    double position;
    float left, right;  // gains
    float pitch;
    bool loop;
  };
  struct Playing {
    Incoming v;
    double position;    // source frames
    float left, right;  // current gains, gliding toward v's
    bool stopping = false;
    bool ended = false;
  };
  void TakeSnapshot();

  std::mutex mutex_;
  std::vector<Incoming> pending_;
  bool hasPending_ = false;
  float masterTarget_ = 1;

  // Audio thread only.
  std::vector<Playing> playing_;
  float master_ = 1;
  int rate_;
  int lastActive_ = 0;
};

}  // namespace nk::desktop
