// SDL events to the engine's input, UI pointer and navigation.
#include "sdl_input.h"

#include <cmath>
#include <optional>

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "pointer_router.h"

namespace nk::desktop {

namespace {
constexpr float AXIS_MAX = 32767.0f;
// How far the stick must lean before it navigates a menu.
constexpr float NAV_STICK = 0.5f;

std::optional<MouseButton> MouseButtonOf(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return MouseButton::Left;
    case SDL_BUTTON_RIGHT: return MouseButton::Right;
    case SDL_BUTTON_MIDDLE: return MouseButton::Middle;
    case SDL_BUTTON_X1: return MouseButton::Back;
    case SDL_BUTTON_X2: return MouseButton::Forward;
    default: return std::nullopt;
  }
}
}  // namespace

std::optional<GamepadButton> PadButtonOf(int b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DpadRight;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    default: return std::nullopt;
  }
}

SdlInput::SdlInput(World& world, PointerRouter& router) : world_(world), router_(router) {
  // Touches are routed as touches; SDL's own mouse copies of them would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  // SDL drops pad events while no window has focus, and some drivers (offscreen, some kiosks)
  // never give one; whether the window is in the background is decided here instead.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad);
}

InputSystem& SdlInput::Input() { return world_.Service<InputSystem>(); }

bool SdlInput::hasTouchScreen() const { return SDL_GetNumTouchDevices() > 0; }

void SdlInput::SetWindowSize(Vector2 points, Vector2 pixels) {
  if (points.x > 0 && points.y > 0) {
    scale_ = pixels / points;
    pointsSize_ = points;
  }
  router_.SetWindowSize(points, pixels);
  Input().SetScreenSize(pixels.x, pixels.y);
}

void SdlInput::OpenPad(int index) {
  if (!SDL_IsGameController(index)) return;
  SDL_GameController* pad = SDL_GameControllerOpen(index);
  if (!pad) return;
  SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
  if (pads_.count(id)) {
    SDL_GameControllerClose(pad);
    return;
  }
  pads_[id] = pad;
  const char* name = SDL_GameControllerName(pad);
  Log::Info("input", std::string("gamepad connected: ") + (name ? name : "unknown"));
  Input().OnGamepadConnected(true);
}

void SdlInput::ClosePad(SDL_JoystickID id) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  SDL_GameControllerClose(it->second);
  pads_.erase(it);
  Log::Info("input", "gamepad disconnected");
  // The input system forgets held buttons and sticks when the last pad goes.
  Input().OnGamepadConnected(!pads_.empty());
  if (pads_.empty()) {
    padA_ = padB_ = false;
    for (bool& d : dpad_) d = false;
    leftStick_ = {0, 0};
  }
}

void SdlInput::PadButton(int b, bool down) {
  if (auto gb = PadButtonOf(b)) Input().OnGamepadButton(*gb, down);
  switch (b) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: dpad_[0] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: dpad_[1] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: dpad_[2] = down; break;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: dpad_[3] = down; break;
    case SDL_CONTROLLER_BUTTON_A:
      if (down && !padA_ && router_.pointerEnabled()) router_.Submit();
      padA_ = down;
      break;
    case SDL_CONTROLLER_BUTTON_B:
      if (down && !padB_ && router_.pointerEnabled()) router_.Cancel();
      padB_ = down;
      break;
    default: break;
  }
}

MoveDirection SdlInput::PadDirection() const {
  const MoveDirection dirs[4] = {MoveDirection::Left, MoveDirection::Up, MoveDirection::Right, MoveDirection::Down};
  for (int i = 0; i < 4; ++i)
    if (dpad_[i] || arrows_[i]) return dirs[i];
  if (std::fabs(leftStick_.x) > NAV_STICK || std::fabs(leftStick_.y) > NAV_STICK) {
    if (std::fabs(leftStick_.x) > std::fabs(leftStick_.y)) return leftStick_.x < 0 ? MoveDirection::Left : MoveDirection::Right;
    return leftStick_.y > 0 ? MoveDirection::Up : MoveDirection::Down;
  }
  return MoveDirection::None;
}

void SdlInput::Handle(const SDL_Event& e, bool uiMouse, bool uiKeyboard) {
  InputSystem& in = Input();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (uiKeyboard || e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      Key k = KeyFromScancode(static_cast<int>(e.key.keysym.scancode));
      if (k != Key::None) in.OnKey(k, down);
      // Arrows and Enter also drive a menu while the cursor is free.
      int arrow = k == Key::LeftArrow ? 0 : k == Key::UpArrow ? 1 : k == Key::RightArrow ? 2 : k == Key::DownArrow ? 3 : -1;
      if (arrow >= 0) arrows_[arrow] = down && router_.pointerEnabled();
      if ((k == Key::Enter || k == Key::KeypadEnter) && down && router_.pointerEnabled()) router_.Submit();
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      Vector2 pos(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      Vector2 rel(static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel));
      in.OnMouseMotion(pos * scale_, rel * scale_ * mouseScale_);
      if (!uiMouse && !locked_) router_.MouseMotion(pos);
      else if (uiMouse) router_.MouseLeftWindow();
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      auto b = MouseButtonOf(e.button.button);
      if (!b || (uiMouse && down)) break;
      in.OnMouseButton(*b, down);
      if (*b == MouseButton::Left || *b == MouseButton::Right || *b == MouseButton::Middle) {
        PointerButton pb = *b == MouseButton::Left ? PointerButton::Left : *b == MouseButton::Right ? PointerButton::Right : PointerButton::Middle;
        router_.MouseButton(pb, down);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (uiMouse || e.wheel.which == SDL_TOUCH_MOUSEID) break;
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
      Vector2 d(e.wheel.preciseX * flip, e.wheel.preciseY * flip);
      in.OnMouseWheel(d);
      router_.MouseWheel(d);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) router_.MouseLeftWindow();
      break;
    case SDL_CONTROLLERDEVICEADDED: OpenPad(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: ClosePad(e.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      // In the background a pad presses nothing; letting go always counts.
      if (e.type == SDL_CONTROLLERBUTTONUP || focused_) PadButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    case SDL_CONTROLLERAXISMOTION: {
      if (!focused_) break;
      float v = static_cast<float>(e.caxis.value) / AXIS_MAX;
      SDL_GameController* pad = pads_.count(e.caxis.which) ? pads_[e.caxis.which] : nullptr;
      if (!pad) break;
      auto axis = [&](SDL_GameControllerAxis a) { return static_cast<float>(SDL_GameControllerGetAxis(pad, a)) / AXIS_MAX; };
      switch (e.caxis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
        case SDL_CONTROLLER_AXIS_LEFTY:
          // SDL's y grows downwards; the engine's stick is up for forward.
          leftStick_ = {axis(SDL_CONTROLLER_AXIS_LEFTX), -axis(SDL_CONTROLLER_AXIS_LEFTY)};
          in.OnGamepadStick(GamepadStick::Left, leftStick_);
          break;
        case SDL_CONTROLLER_AXIS_RIGHTX:
        case SDL_CONTROLLER_AXIS_RIGHTY:
          in.OnGamepadStick(GamepadStick::Right, {axis(SDL_CONTROLLER_AXIS_RIGHTX), -axis(SDL_CONTROLLER_AXIS_RIGHTY)});
          break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT: in.OnGamepadTrigger(GamepadTrigger::Left, std::max(0.0f, v)); break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: in.OnGamepadTrigger(GamepadTrigger::Right, std::max(0.0f, v)); break;
        default: break;
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Only a device with a touch screen sends these; they drive the on-screen controls.
      Vector2 p(e.tfinger.x * pointsSize_.x, e.tfinger.y * pointsSize_.y);
      if (e.type == SDL_FINGERDOWN) router_.TouchDown(e.tfinger.fingerId, p);
      else if (e.type == SDL_FINGERMOTION) router_.TouchMove(e.tfinger.fingerId, p);
      else router_.TouchUp(e.tfinger.fingerId, p);
      break;
    }
    default: break;
  }
}

void SdlInput::ReleaseAll() {
  Input().OnFocusLost();
  for (bool& a : arrows_) a = false;
}

void SdlInput::BeginFrame(SDL_Window* window, float dt, bool focused, bool overlayOpen) {
  focused_ = focused;
  InputSystem& in = Input();
  bool wantLock = in.cursorLockState() == CursorLockMode::Locked && focused && !overlayOpen;
  if (wantLock != locked_) {
    SDL_SetRelativeMouseMode(wantLock ? SDL_TRUE : SDL_FALSE);
    locked_ = wantLock;
    if (!wantLock) {
      // Back in the middle of the window, where the player was looking.
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      SDL_WarpMouseInWindow(window, w / 2, h / 2);
    }
  }
  SDL_SetWindowGrab(window, in.cursorLockState() == CursorLockMode::Confined && focused ? SDL_TRUE : SDL_FALSE);
  if (!locked_) SDL_ShowCursor(in.cursorVisible() || overlayOpen ? SDL_ENABLE : SDL_DISABLE);
  // The UI has the pointer only while the cursor is free.
  router_.SetPointerEnabled(!locked_);
  if (router_.pointerEnabled() && !overlayOpen) router_.Navigate(PadDirection(), dt);
  else router_.Navigate(MoveDirection::None, dt);
}

}  // namespace nk::desktop
