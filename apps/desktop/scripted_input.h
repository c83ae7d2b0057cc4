// Input a console script plays into the window as if a person did it: SDL events queued for a
// later moment of the session (keys held, drags over several frames) and a virtual gamepad that
// SDL reports like a plugged-in one, so scripted sessions take the same paths as real devices.
#pragma once
#include <SDL.h>

#include <functional>
#include <string_view>
#include <optional>
#include <vector>

namespace nk::desktop {

class ScriptedInput {
 public:
  ScriptedInput() = default;
  ScriptedInput(const ScriptedInput&) = delete;
  ScriptedInput& operator=(const ScriptedInput&) = delete;
  ~ScriptedInput();

  // Runs `action` once `at` seconds of the session have passed; actions due at the same moment
  // run in the order they were scheduled.
  void Schedule(double at, std::function<void()> action);
  void PushEventAt(double at, const SDL_Event& e);
  // Runs what is due; called at the start of a frame, before SDL's queue is read.
  void RunDue(double now);
  bool idle() const { return queue_.empty(); }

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
    double at;
    std::function<void()> action;
  };
  std::vector<Due> queue_;
  int deviceIndex_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

}  // namespace nk::desktop
