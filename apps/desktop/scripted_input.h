// Input a console script plays into the window as if a person did it: SDL events queued for a
// later frame (keys held, drags over several frames) and a virtual gamepad that SDL reports
// like a plugged-in one, so scripted sessions take the same paths as real devices. Seconds
// count 60 frames each, as the script's own `wait` does, so a hold and a wait of the same
// length end together whatever the frame rate.
#pragma once
#include <SDL.h>

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace nk::desktop {

class ScriptedInput {
 public:
  ScriptedInput() = default;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;
  ~ScriptedInput();

  static constexpr int FRAMES_PER_SECOND = 60;
  static long FramesFor(double seconds);

  // Runs `action` `framesFromNow` frames from now (0: this frame); actions due in the same
  // frame run in the order they were scheduled.
  void Schedule(long framesFromNow, std::function<void()> action);
  void PushEvent(long framesFromNow, const SDL_Event& e);
  // Starts a frame: runs what is due, before SDL's queue is read.
  void BeginFrame();

  // The virtual gamepad: plugged in (SDL then sends its "device added"), pulled out.
  bool ConnectPad();
  void DisconnectPad();
  bool padConnected() const { return joystick_ != nullptr; }
  bool SetPadButton(SDL_GameControllerButton b, bool down);
  // -1..1; triggers 0..1.
  bool SetPadAxis(SDL_GameControllerAxis a, float value);

  static std::optional<SDL_GameControllerButton> PadButtonByName(std::string_view name);
  static std::optional<SDL_GameControllerAxis> PadAxisByName(std::string_view name);

 private:
  struct Due {
    long frame;
    std::function<void()> action;
  };
  std::vector<Due> queue_;
  long frame_ = 0;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace nk::desktop
