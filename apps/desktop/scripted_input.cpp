// Scripted input: the timed queue and the virtual gamepad.
#include "scripted_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "platform/core/log.h"

namespace nk::desktop {

namespace {
struct PadName {
  const char* name;
  SDL_GameControllerButton button;
};
constexpr PadName PAD_BUTTONS[] = {
    {"A", SDL_CONTROLLER_BUTTON_A},
    {"B", SDL_CONTROLLER_BUTTON_B},
    {"X", SDL_CONTROLLER_BUTTON_X},
    {"Y", SDL_CONTROLLER_BUTTON_Y},
    {"Back", SDL_CONTROLLER_BUTTON_BACK},
    {"Guide", SDL_CONTROLLER_BUTTON_GUIDE},
    {"Start", SDL_CONTROLLER_BUTTON_START},
    {"LeftStick", SDL_CONTROLLER_BUTTON_LEFTSTICK},
    {"RightStick", SDL_CONTROLLER_BUTTON_RIGHTSTICK},
    {"LeftShoulder", SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
    {"RightShoulder", SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
    {"DpadUp", SDL_CONTROLLER_BUTTON_DPAD_UP},
    {"DpadDown", SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {"DpadLeft", SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {"DpadRight", SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
struct AxisName {
  const char* name;
  SDL_GameControllerAxis axis;
};
constexpr AxisName PAD_AXES[] = {
    {"LeftX", SDL_CONTROLLER_AXIS_LEFTX},         {"LeftY", SDL_CONTROLLER_AXIS_LEFTY},
    {"RightX", SDL_CONTROLLER_AXIS_RIGHTX},       {"RightY", SDL_CONTROLLER_AXIS_RIGHTY},
    {"LeftTrigger", SDL_CONTROLLER_AXIS_TRIGGERLEFT}, {"RightTrigger", SDL_CONTROLLER_AXIS_TRIGGERRIGHT},
};

bool SameName(std::string_view a, const char* b) {
  std::string_view bv(b);
  return a.size() == bv.size() &&
         std::equal(a.begin(), a.end(), bv.begin(), [](char x, char y) { return std::tolower(x) == std::tolower(y); });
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
  deviceIndex_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                           SDL_CONTROLLER_BUTTON_MAX, 0);
  if (deviceIndex_ < 0) {
    Log::Warning("input", std::string("no virtual gamepad: ") + SDL_GetError());
    return false;
  }
  joystick_ = SDL_JoystickOpen(deviceIndex_);
  if (!joystick_) {
    SDL_JoystickDetachVirtual(deviceIndex_);
    deviceIndex_ = -1;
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
  deviceIndex_ = -1;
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

std::optional<SDL_GameControllerButton> ScriptedInput::PadButtonByName(std::string_view name) {
  for (const PadName& p : PAD_BUTTONS)
    if (SameName(name, p.name)) return p.button;
  return std::nullopt;
}

std::optional<SDL_GameControllerAxis> ScriptedInput::PadAxisByName(std::string_view name) {
  for (const AxisName& a : PAD_AXES)
    if (SameName(name, a.name)) return a.axis;
  return std::nullopt;
}

}  // namespace nk::desktop
