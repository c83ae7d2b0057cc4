// The SDL audio device: a float stereo stream fed by the VoiceMixer from SDL's callback. When no
// device opens (a machine without sound), it falls back to SDL's "dummy" driver so the game runs
// the same, silently.
#pragma once
#include <string>

#include "voice_mixer.h"

namespace nk::desktop {

class SdlAudio {
 public:
  SdlAudio() = default;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;
  ~SdlAudio();

  // Opens the device; false only when even the dummy driver fails.
  bool Open();
  void Close();
  VoiceMixer& mixer() { return mixer_; }
  bool isOpen() const { return device_ != 0; }
  const std::string& driver() const { return driver_; }
  int rate() const { return mixer_.outputRate(); }

 private:
  bool TryOpen();
  static void Callback(void* self, unsigned char* stream, int bytes);
  VoiceMixer mixer_;
  unsigned int device_ = 0;
  std::string driver_;
};

}  // namespace nk::desktop
