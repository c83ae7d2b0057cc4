// Cursor: how the game wants the mouse pointer (locked for mouse look, shown for menus).
#pragma once
#include "platform/input/input_types.h"

namespace nk::Cursor {

// The current world's wish; the desktop front end applies it to the window each frame.
CursorLockMode lockState();
void SetLockState(CursorLockMode mode);
bool visible();
void SetVisible(bool value);

}  // namespace nk::Cursor
