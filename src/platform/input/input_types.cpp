// Names of the input codes, and the scancode → key table the desktop front end uses.
#include "platform/input/input_types.h"

#include <array>
#include <string>

namespace nk {
namespace {

struct KeyEntry {
  std::string_view name;
  uint16_t value;
};

constexpr KeyEntry KEY_ENTRIES[] = {
#define NK_KEY_TABLE_ENTRY(name, value) {#name, value},
    NK_KEY_LIST(NK_KEY_TABLE_ENTRY)
#undef NK_KEY_TABLE_ENTRY
};

// Name by code; empty for codes that are no key of ours.
const std::array<std::string_view, KEY_CODE_COUNT>& NamesByCode() {
  static const std::array<std::string_view, KEY_CODE_COUNT> names = [] {
    std::array<std::string_view, KEY_CODE_COUNT> n{};
    for (const KeyEntry& e : KEY_ENTRIES) n[e.value] = e.name;
    return n;
  }();
  return names;
}

}  // namespace

const EnumInfo& NkDescribeEnum(Key*) {
  static const EnumInfo info = [] {
    EnumInfo i;
    i.name = "Key";
    for (const KeyEntry& e : KEY_ENTRIES) i.values.emplace_back(std::string(e.name), e.value);
    return i;
  }();
  return info;
}

std::string_view KeyName(Key k) {
  auto code = static_cast<size_t>(k);
  if (code >= KEY_CODE_COUNT) return {};
  return NamesByCode()[code];
}

std::optional<Key> KeyFromName(std::string_view name) {
  for (const KeyEntry& e : KEY_ENTRIES)
    if (e.name == name) return static_cast<Key>(e.value);
  return std::nullopt;
}

Key KeyFromScancode(int scancode) {
  // Mouse codes live above every scancode; a scancode must never alias a mouse button.
  if (scancode <= 0 || scancode >= KEY_MOUSE_FIRST) return Key::None;
  return NamesByCode()[static_cast<size_t>(scancode)].empty() ? Key::None : static_cast<Key>(scancode);
}

std::string_view GamepadButtonName(GamepadButton b) {
  const std::string* n = EnumInfoOf<GamepadButton>().NameOf(static_cast<int>(b));
  return n ? std::string_view(*n) : std::string_view();
}

std::optional<GamepadButton> GamepadButtonFromName(std::string_view name) {
  int v = 0;
  if (!EnumInfoOf<GamepadButton>().ValueOf(name, v)) return std::nullopt;
  return static_cast<GamepadButton>(v);
}

}  // namespace nk
