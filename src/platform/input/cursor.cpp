// Cursor: the lock state and visibility live in the current world's input system.
#include "platform/input/cursor.h"

#include "platform/input/input_system.h"

namespace nk::Cursor {

CursorLockMode lockState() { return World::Current().Service<InputSystem>().cursorLockState(); }
void SetLockState(CursorLockMode mode) { World::Current().Service<InputSystem>().SetCursorLockState(mode); }
bool visible() { return World::Current().Service<InputSystem>().cursorVisible(); }
void SetVisible(bool value) { World::Current().Service<InputSystem>().SetCursorVisible(value); }

}  // namespace nk::Cursor
