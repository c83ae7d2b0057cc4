// The names of keys and pad buttons shown in prompts, and the filling of prompt texts.
#include "ui/binding_prompt.h"

#include "platform/input/input_bindings.h"
#include "platform/input/input_system.h"

namespace nk::BindingPrompt {

namespace {
const char* Pick(Language lang, const char* en, const char* id) { return lang == Language::Indonesia ? id : en; }
}  // namespace

std::string KeyDisplayName(const InputSystem& in, Key k, Language lang) {
  switch (k) {
    case Key::MouseLeft: return Pick(lang, "Click", "Klik");
    case Key::MouseRight: return Pick(lang, "Right click", "Klik kanan");
    case Key::MouseMiddle: return Pick(lang, "Middle click", "Klik tengah");
    case Key::MouseBack: return Pick(lang, "Mouse back", "Tombol mouse belakang");
    case Key::MouseForward: return Pick(lang, "Mouse forward", "Tombol mouse depan");
    case Key::Space: return Pick(lang, "Space", "Spasi");
    case Key::Escape: return "Esc";
    case Key::LeftShift:
    case Key::RightShift: return "Shift";
    case Key::LeftCtrl:
    case Key::RightCtrl: return "Ctrl";
    case Key::LeftAlt:
    case Key::RightAlt: return "Alt";
    case Key::UpArrow: return Pick(lang, "Up", "Atas");
    case Key::DownArrow: return Pick(lang, "Down", "Bawah");
    case Key::LeftArrow: return Pick(lang, "Left", "Kiri");
    case Key::RightArrow: return Pick(lang, "Right", "Kanan");
    default: return in.KeyLabel(k);
  }
}

std::string PadDisplayName(GamepadButton b, Language lang) {
  switch (b) {
    case GamepadButton::LeftShoulder: return "LB";
    case GamepadButton::RightShoulder: return "RB";
    case GamepadButton::LeftTrigger: return "LT";
    case GamepadButton::RightTrigger: return "RT";
    case GamepadButton::LeftStick: return "L3";
    case GamepadButton::RightStick: return "R3";
    case GamepadButton::DpadUp: return Pick(lang, "D-pad up", "D-pad atas");
    case GamepadButton::DpadDown: return Pick(lang, "D-pad down", "D-pad bawah");
    case GamepadButton::DpadLeft: return Pick(lang, "D-pad left", "D-pad kiri");
    case GamepadButton::DpadRight: return Pick(lang, "D-pad right", "D-pad kanan");
    default: return std::string(GamepadButtonName(b));
  }
}

std::string ActionDisplayName(const InputSystem& in, std::string_view action, bool pad, Language lang) {
  const ActionBinding* b = in.bindings().Find(action);
  if (!b) return "?";
  if (pad && !b->gamepad.empty()) return PadDisplayName(b->gamepad.front(), lang);
  if (!pad && !b->keys.empty()) return KeyDisplayName(in, b->keys.front(), lang);
  // Bound on the other device only: name that rather than nothing.
  if (!b->keys.empty()) return KeyDisplayName(in, b->keys.front(), lang);
  if (!b->gamepad.empty()) return PadDisplayName(b->gamepad.front(), lang);
  return "?";
}

std::string Format(const InputSystem& in, std::string_view text, bool pad, Language lang) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    size_t open = text.find('{', i);
    if (open == std::string_view::npos) break;
    size_t close = text.find('}', open + 1);
    if (close == std::string_view::npos) break;
    out.append(text.substr(i, open - i));
    std::string_view name = text.substr(open + 1, close - open - 1);
    bool padName = pad;
    if (name.rfind("pad:", 0) == 0) {
      name.remove_prefix(4);
      padName = true;
    }
    if (in.bindings().Find(name)) out += ActionDisplayName(in, name, padName, lang);
    else out.append(text.substr(open, close - open + 1));
    i = close + 1;
  }
  out.append(text.substr(i));
  return out;
}

}  // namespace nk::BindingPrompt
