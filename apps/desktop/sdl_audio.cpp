// SDL audio device with a fallback to the dummy driver.
#include "sdl_audio.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/log.h"

namespace nk::desktop {

SdlAudio::~SdlAudio() { Close(); }

void SdlAudio::Callback(void* self, unsigned char* stream, int bytes) {
  auto* a = static_cast<SdlAudio*>(self);
  a->mixer_.Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float) * 2));
}

bool SdlAudio::TryOpen() {
  SDL_AudioSpec want{}, got{};
  want.freq = 44100;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &SdlAudio::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (!device_) return false;
  mixer_.SetOutputRate(got.freq);
  const char* d = SDL_GetCurrentAudioDriver();
  driver_ = d ? d : "";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

namespace {
// Whether any sound output can exist: a sound card, or a sound server's socket. Without one,
// asking ALSA only fills the terminal with its complaints.
bool MaySound() {
  std::error_code ec;
  if (std::filesystem::exists("/dev/snd", ec)) return true;
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && (std::filesystem::exists(std::filesystem::path(runtime) / "pulse" / "native", ec) ||
                  std::filesystem::exists(std::filesystem::path(runtime) / "pipewire-0", ec)))
    return true;
  return std::getenv("PULSE_SERVER") != nullptr;
}
}  // namespace

bool SdlAudio::Open() {
  if (device_) return true;
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  if (!(chosen && *chosen) && !MaySound()) SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && TryOpen()) return true;
  std::string why = SDL_GetError();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // No sound card (or no sound server): the dummy driver keeps the timing without output.
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && TryOpen()) {
    Log::Info("audio", "no audio device (" + why + "); running silent");
    return true;
  }
  Log::Warning("audio", "no audio at all: " + std::string(SDL_GetError()));
  return false;
}

void SdlAudio::Close() {
  if (device_) {
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
}

}  // namespace nk::desktop
