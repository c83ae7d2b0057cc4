// Named actions ("Jump", "Interact", ...) bound to keys, mouse buttons and gamepad buttons.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/input_types.h"

namespace nk {

struct ActionBinding {
  std::string action;
  std::vector<Key> keys;
  std::vector<GamepadButton> gamepad;
  bool operator==(const ActionBinding&) const = default;
};

// The rebindable table. Kept in the settings file as JSON text:
//   {"Jump": {"keys": ["Space"], "gamepad": ["A"]}, ...}
class InputBindings {
 public:
  // The game's default table: every action the game reads, with keyboard, mouse and pad.
  static InputBindings Defaults();

  const std::vector<ActionBinding>& actions() const { return actions_; }
  const ActionBinding* Find(std::string_view action) const;
  // Replaces or adds the action's whole binding.
  void Set(ActionBinding binding);
  void SetKeys(std::string_view action, std::vector<Key> keys);
  void SetGamepad(std::string_view action, std::vector<GamepadButton> buttons);
  // The action's first (primary) key becomes `key`; the other keys stay.
  void Rebind(std::string_view action, Key key);
  void AddKey(std::string_view action, Key key);
  void RemoveKey(std::string_view action, Key key);
  // Actions that list the key: a settings screen shows clashes with these.
  std::vector<std::string> ActionsUsing(Key key) const;

  std::string ToJson() const;
  // Reads a table written by ToJson. Actions the text names replace their binding; actions it
  // leaves out keep theirs, so a settings file from an older build still gets newer actions.
  // Any damage (bad JSON, an unknown key name, a wrong type) changes nothing and returns false
  // with the reason in `error`.
  bool FromJson(std::string_view text, std::string* error = nullptr);

  bool operator==(const InputBindings&) const = default;

 private:
  ActionBinding& Entry(std::string_view action);
  std::vector<ActionBinding> actions_;
};

}  // namespace nk
