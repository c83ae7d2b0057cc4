// SDL's keyboard, mouse, game controllers and touch into the engine: physical keys (scancodes)
// and mouse into the InputSystem, the pointer and pad navigation into the UI through the
// PointerRouter, controllers opened and closed as they are plugged in and out, and the game's
// cursor lock applied to the window (relative mouse for mouse look).
#pragma once
#include <SDL.h>

#include <map>
#include <optional>

#include "platform/input/input_types.h"
#include "platform/math/math.h"
#include "platform/ui/ui_types.h"

namespace nk {
class InputSystem;
class World;
}  // namespace nk

namespace nk::desktop {

class PointerRouter;

// The game's button for an SDL controller button; none for one the game has no use for.
std::optional<GamepadButton> PadButtonOf(int sdlButton);

class SdlInput {
 public:
  SdlInput(World& world, PointerRouter& router);
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;
  ~SdlInput();

  // `uiMouse`/`uiKeyboard`: an ImGui window (the console) has the mouse or keyboard; the game
  // and the UI model then get nothing of it.
  void Handle(const SDL_Event& e, bool uiMouse, bool uiKeyboard);
  // Once a frame before the world steps: pad navigation of the UI, and the cursor lock (never
  // while the window is unfocused or `overlayOpen`).
  void BeginFrame(SDL_Window* window, float dt, bool focused, bool overlayOpen);
  // Whether the window has focus; without it pads press nothing.
  void SetFocused(bool focused) { focused_ = focused; }
  // Lets go of everything held (focus lost, the console opened).
  void ReleaseAll();
  void SetWindowSize(Vector2 points, Vector2 pixels);
  // The multiplier for mouse motion (the sensitivity setting).
  void SetMouseScale(float s) { mouseScale_ = s; }
  bool cursorLocked() const { return locked_; }
  int gamepads() const { return static_cast<int>(pads_.size()); }
  bool hasTouchScreen() const;

 private:
  void OpenPad(int joystickIndex);
  void ClosePad(SDL_JoystickID id);
  void PadButton(int sdlButton, bool down);
  MoveDirection PadDirection() const;
  InputSystem& Input();

  World& world_;
  PointerRouter& router_;
  std::map<SDL_JoystickID, SDL_GameController*> pads_;
  Vector2 scale_{1, 1};
  Vector2 pointsSize_{1280, 720};
  float mouseScale_ = 1;
  bool locked_ = false;
  bool focused_ = true;
  bool padA_ = false, padB_ = false;
  bool dpad_[4] = {false, false, false, false};  // left, up, right, down
  bool arrows_[4] = {false, false, false, false};
  Vector2 leftStick_{0, 0};
};

}  // namespace nk::desktop
