// Input codes: physical keys (USB HID usage ids, as SDL scancodes), mouse buttons, gamepad parts.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/reflect.h"

namespace nk {

// Physical keys by position, not by the letter a layout prints on them: W is the key left of
// E's position on every layout, so movement keys work on AZERTY and Dvorak alike. Values are the
// USB HID usage ids, which SDL's scancodes share. Mouse buttons are key codes too, since game
// settings such as "place with the left mouse button" name either kind.
#define NK_KEY_LIST(ENTRY)                                                                      \
  ENTRY(None, 0) ENTRY(A, 4) ENTRY(B, 5) ENTRY(C, 6) ENTRY(D, 7) ENTRY(E, 8) ENTRY(F, 9)        \
  ENTRY(G, 10) ENTRY(H, 11) ENTRY(I, 12) ENTRY(J, 13) ENTRY(K, 14) ENTRY(L, 15)                 \
  ENTRY(M, 16) ENTRY(N, 17) ENTRY(O, 18) ENTRY(P, 19) ENTRY(Q, 20) ENTRY(R, 21)                 \
  ENTRY(S, 22) ENTRY(T, 23) ENTRY(U, 24) ENTRY(V, 25) ENTRY(W, 26) ENTRY(X, 27)                 \
  ENTRY(Y, 28) ENTRY(Z, 29) ENTRY(Digit1, 30) ENTRY(Digit2, 31) ENTRY(Digit3, 32)               \
  ENTRY(Digit4, 33) ENTRY(Digit5, 34) ENTRY(Digit6, 35) ENTRY(Digit7, 36) ENTRY(Digit8, 37)     \
  ENTRY(Digit9, 38) ENTRY(Digit0, 39) ENTRY(Enter, 40) ENTRY(Escape, 41)                        \
  ENTRY(Backspace, 42) ENTRY(Tab, 43) ENTRY(Space, 44) ENTRY(Minus, 45) ENTRY(Equals, 46)       \
  ENTRY(LeftBracket, 47) ENTRY(RightBracket, 48) ENTRY(Backslash, 49) ENTRY(Semicolon, 51)      \
  ENTRY(Apostrophe, 52) ENTRY(Backquote, 53) ENTRY(Comma, 54) ENTRY(Period, 55)                 \
  ENTRY(Slash, 56) ENTRY(CapsLock, 57) ENTRY(F1, 58) ENTRY(F2, 59) ENTRY(F3, 60)                \
  ENTRY(F4, 61) ENTRY(F5, 62) ENTRY(F6, 63) ENTRY(F7, 64) ENTRY(F8, 65) ENTRY(F9, 66)           \
  ENTRY(F10, 67) ENTRY(F11, 68) ENTRY(F12, 69) ENTRY(PrintScreen, 70) ENTRY(ScrollLock, 71)     \
  ENTRY(Pause, 72) ENTRY(Insert, 73) ENTRY(Home, 74) ENTRY(PageUp, 75) ENTRY(Delete, 76)        \
  ENTRY(End, 77) ENTRY(PageDown, 78) ENTRY(RightArrow, 79) ENTRY(LeftArrow, 80)                 \
  ENTRY(DownArrow, 81) ENTRY(UpArrow, 82) ENTRY(NumLock, 83) ENTRY(KeypadDivide, 84)            \
  ENTRY(KeypadMultiply, 85) ENTRY(KeypadMinus, 86) ENTRY(KeypadPlus, 87)                        \
  ENTRY(KeypadEnter, 88) ENTRY(Keypad1, 89) ENTRY(Keypad2, 90) ENTRY(Keypad3, 91)               \
  ENTRY(Keypad4, 92) ENTRY(Keypad5, 93) ENTRY(Keypad6, 94) ENTRY(Keypad7, 95)                   \
  ENTRY(Keypad8, 96) ENTRY(Keypad9, 97) ENTRY(Keypad0, 98) ENTRY(KeypadPeriod, 99)              \
  ENTRY(NonUsBackslash, 100) ENTRY(LeftCtrl, 224) ENTRY(LeftShift, 225) ENTRY(LeftAlt, 226)     \
  ENTRY(LeftMeta, 227) ENTRY(RightCtrl, 228) ENTRY(RightShift, 229) ENTRY(RightAlt, 230)        \
  ENTRY(RightMeta, 231) ENTRY(MouseLeft, 512) ENTRY(MouseRight, 513)                            \
  ENTRY(MouseMiddle, 514) ENTRY(MouseBack, 515) ENTRY(MouseForward, 516)

enum class Key : uint16_t {
#define NK_KEY_ENUM_ENTRY(name, value) name = value,
  NK_KEY_LIST(NK_KEY_ENUM_ENTRY)
#undef NK_KEY_ENUM_ENTRY
};
// Size of a table indexed by key code.
constexpr size_t KEY_CODE_COUNT = 520;
// First key code that is a mouse button.
constexpr uint16_t KEY_MOUSE_FIRST = 512;

enum class MouseButton { Left, Right, Middle, Back, Forward };
NK_DESCRIBE_ENUM(MouseButton, Left, Right, Middle, Back, Forward)
constexpr size_t MOUSE_BUTTON_COUNT = 5;

// Buttons by position on an Xbox-style pad: A is the bottom face button.
enum class GamepadButton {
  A, B, X, Y, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
  DpadUp, DpadDown, DpadLeft, DpadRight, Start, Back, LeftStick, RightStick, Guide
};
NK_DESCRIBE_ENUM(GamepadButton, A, B, X, Y, LeftShoulder, RightShoulder, LeftTrigger, RightTrigger,
                 DpadUp, DpadDown, DpadLeft, DpadRight, Start, Back, LeftStick, RightStick, Guide)
constexpr size_t GAMEPAD_BUTTON_COUNT = 17;

enum class GamepadStick { Left, Right };
NK_DESCRIBE_ENUM(GamepadStick, Left, Right)

enum class GamepadTrigger { Left, Right };
NK_DESCRIBE_ENUM(GamepadTrigger, Left, Right)

// Locked: the pointer is held in the window and only its motion counts (mouse look).
enum class CursorLockMode { None, Locked, Confined };
NK_DESCRIBE_ENUM(CursorLockMode, None, Locked, Confined)

// For data files and the console; names are the enum's (e.g. "W", "Space", "MouseLeft").
const EnumInfo& NkDescribeEnum(Key*);

std::string_view KeyName(Key k);
// Exact, case-sensitive name; nullopt for an unknown one.
std::optional<Key> KeyFromName(std::string_view name);
// The key of a USB HID usage id / SDL scancode; Key::None when the game has no such key.
Key KeyFromScancode(int scancode);
inline Key KeyOf(MouseButton b) { return static_cast<Key>(KEY_MOUSE_FIRST + static_cast<uint16_t>(b)); }
inline bool IsMouseKey(Key k) { return static_cast<uint16_t>(k) >= KEY_MOUSE_FIRST; }

std::string_view GamepadButtonName(GamepadButton b);
std::optional<GamepadButton> GamepadButtonFromName(std::string_view name);

}  // namespace nk
