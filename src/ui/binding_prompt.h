// Texts that name the player's controls: "{Interact}: pick up" becomes "E: pick up", or
// "F: pick up" once Interact is rebound to F, or "X: pick up" with a pad in use; and
// "{pad:Interact}" always names the pad's button.
#pragma once
#include <string>
#include <string_view>

#include "persistence/language.h"
#include "platform/input/input_types.h"

namespace nk {

class InputSystem;

namespace BindingPrompt {

// A key as the player reads it on the screen, in the language given ("Click", "Klik").
std::string KeyDisplayName(const InputSystem& in, Key k, Language lang);
// A pad button as printed on the pad ("A", "RT", "LB").
std::string PadDisplayName(GamepadButton b, Language lang);
// The action's first key, or its first pad button when `pad`; "?" when it has none.
std::string ActionDisplayName(const InputSystem& in, std::string_view action, bool pad, Language lang);
// Replaces every {Action} and {pad:Action} in `text`. Braces that name no action are kept.
std::string Format(const InputSystem& in, std::string_view text, bool pad, Language lang);

}  // namespace BindingPrompt
}  // namespace nk
