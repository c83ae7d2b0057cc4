// Input and Cursor: shorthands that reach the current world's input system.
#include "platform/input/input.h"

#include "platform/input/input_system.h"

namespace nk::Input {

InputSystem& System() { return World::Current().Service<InputSystem>(); }
bool GetKey(Key k) { return System().GetKey(k); }
bool GetKeyDown(Key k) { return System().GetKeyDown(k); }
bool GetKeyUp(Key k) { return System().GetKeyUp(k); }
bool GetMouseButton(MouseButton b) { return System().GetMouseButton(b); }
bool GetMouseButtonDown(MouseButton b) { return System().GetMouseButtonDown(b); }
bool GetMouseButtonUp(MouseButton b) { return System().GetMouseButtonUp(b); }
Vector2 mousePosition() { return System().mousePosition(); }
float GetAxis(std::string_view axis) { return System().GetAxis(axis); }
float GetAxisRaw(std::string_view axis) { return System().GetAxisRaw(axis); }
bool GetAction(std::string_view action) { return System().GetAction(action); }
bool GetActionDown(std::string_view action) { return System().GetActionDown(action); }
bool GetActionUp(std::string_view action) { return System().GetActionUp(action); }

}  // namespace nk::Input

namespace nk::Cursor {

CursorLockMode lockState() { return Input::System().cursorLockState(); }
void SetLockState(CursorLockMode mode) { Input::System().SetCursorLockState(mode); }
bool visible() { return Input::System().cursorVisible(); }
void SetVisible(bool value) { Input::System().SetCursorVisible(value); }

}  // namespace nk::Cursor
