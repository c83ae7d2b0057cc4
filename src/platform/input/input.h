// Input and Cursor: shorthands for the current world's input system, for game code.
#pragma once
#include <string_view>

#include "platform/input/input_types.h"
#include "platform/math/math.h"

namespace nk {
class InputSystem;
}

namespace nk::Input {

InputSystem& System();
bool GetKey(Key k);
bool GetKeyDown(Key k);
bool GetKeyUp(Key k);
bool GetMouseButton(MouseButton b);
bool GetMouseButtonDown(MouseButton b);
bool GetMouseButtonUp(MouseButton b);
Vector2 mousePosition();
float GetAxis(std::string_view axis);
float GetAxisRaw(std::string_view axis);
bool GetAction(std::string_view action);
bool GetActionDown(std::string_view action);
bool GetActionUp(std::string_view action);

}  // namespace nk::Input

namespace nk::Cursor {

// How the game wants the mouse pointer: locked for mouse look, shown for menus. The current
// world's wish; the desktop front end applies it to the window each frame.
CursorLockMode lockState();
void SetLockState(CursorLockMode mode);
bool visible();
void SetVisible(bool value);

}  // namespace nk::Cursor
