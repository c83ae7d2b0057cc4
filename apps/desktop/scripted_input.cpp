// Scripted input: the timed queue and the virtual gamepad.
#include "scripted_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/log.h"
#include "platform/input/input_types.h"
#include "sdl_input.h"

namespace nk::desktop {

namespace {
bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
}
}  // namespace

ScriptedInput::~ScriptedInput() { DisconnectPad(); }

long ScriptedInput::FramesFor(double seconds) {
  return std::max(0L, std::lround(seconds * FRAMES_PER_SECOND));
}

void ScriptedInput::Schedule(long framesFromNow, std::function<void()> action) {
  long at = frame_ + std::max(0L, framesFromNow);
  // After everything due in the same frame or earlier, so the order of scheduling holds.
  auto pos = std::upper_bound(queue_.begin(), queue_.end(), at, [](long f, const Due& d) { return f < d.frame; });
  queue_.insert(pos, Due{at, std::move(action)});
}

void ScriptedInput::PushEvent(long framesFromNow, const SDL_Event& e) {
  SDL_Event copy = e;
  Schedule(framesFromNow, [copy]() mutable { SDL_PushEvent(&copy); });
}

void ScriptedInput::BeginFrame() {
  ++frame_;
  size_t n = 0;
  while (n < queue_.size() && queue_[n].frame <= frame_) ++n;
  if (n == 0) return;
  // An action may schedule more; take the due ones out first.
  auto end = queue_.begin() + static_cast<long>(n);
  std::vector<Due> due(std::make_move_iterator(queue_.begin()), std::make_move_iterator(end));
  queue_.erase(queue_.begin(), end);
  for (Due& d : due) d.action();
}

bool ScriptedInput::ConnectPad() {
  if (joystick_) return true;
  // A virtual joystick of the controller type gets SDL's standard mapping: buttons and axes in
  // SDL_GameController order.
  const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                              SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index < 0) {
    Log::Warning("input", std::string("no virtual gamepad: ") + SDL_GetError());
    return false;
  }
  joystick_ = SDL_JoystickOpen(index);
  if (!joystick_) {
    SDL_JoystickDetachVirtual(index);
    return false;
  }
  // A fresh virtual axis rests at 0, which for a trigger is half way down.
  SetPadAxis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);
  SetPadAxis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
  return true;
}

void ScriptedInput::DisconnectPad() {
  if (!joystick_) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(joystick_);
  SDL_JoystickClose(joystick_);
  joystick_ = nullptr;
  // The device index may have moved since it was attached; find it again by its instance.
  for (int i = 0; i < SDL_NumJoysticks(); ++i)
    if (SDL_JoystickGetDeviceInstanceID(i) == id && SDL_JoystickIsVirtual(i)) {
      SDL_JoystickDetachVirtual(i);
      break;
    }
}

bool ScriptedInput::SetPadButton(SDL_GameControllerButton b, bool down) {
  return joystick_ && SDL_JoystickSetVirtualButton(joystick_, b, down ? SDL_PRESSED : SDL_RELEASED) == 0;
}

bool ScriptedInput::SetPadAxis(SDL_GameControllerAxis a, float value) {
  if (!joystick_) return false;
  bool trigger = a == SDL_CONTROLLER_AXIS_TRIGGERLEFT || a == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
  float v = std::clamp(value, trigger ? 0.0f : -1.0f, 1.0f);
  // Virtual triggers run over the whole axis range: -32768 released, 32767 full.
  if (trigger) v = v * 2.0f - 1.0f;
  auto raw = static_cast<Sint16>(std::lround(v >= 0 ? v * 32767.0f : v * 32768.0f));
  return SDL_JoystickSetVirtualAxis(joystick_, a, raw) == 0;
}

// The names the game's bindings use for the buttons the window maps, in any case.
std::optional<SDL_GameControllerButton> ScriptedInput::PadButtonByName(std::string_view name) {
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
    if (auto pad = PadButtonOf(b); pad && SameName(name, GamepadButtonName(*pad)))
      return static_cast<SDL_GameControllerButton>(b);
  return std::nullopt;
}

// SDL's own axis names (LeftX ... RightTrigger), in any case.
std::optional<SDL_GameControllerAxis> ScriptedInput::PadAxisByName(std::string_view name) {
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a)
    if (SameName(name, SDL_GameControllerGetStringForAxis(static_cast<SDL_GameControllerAxis>(a))))
      return static_cast<SDL_GameControllerAxis>(a);
  return std::nullopt;
}

}  // namespace nk::desktop
