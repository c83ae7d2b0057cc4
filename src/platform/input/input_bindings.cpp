// The action table: defaults, rebinding and its JSON form for the settings file.
#include "platform/input/input_bindings.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace nk {
namespace {

using Json = nlohmann::ordered_json;

template <class T>
void AppendUnique(std::vector<T>& list, T value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Reads one action's {"keys": [...], "gamepad": [...]}; both lists may be left out.
bool ReadBinding(const std::string& action, const Json& value, ActionBinding& out, std::string* error) {
  if (!value.is_object()) return Fail(error, "action \"" + action + "\" is not an object");
  out.action = action;
  for (const auto& [member, list] : value.items()) {
    if (member != "keys" && member != "gamepad")
      return Fail(error, "action \"" + action + "\" has an unknown member \"" + member + "\"");
    if (!list.is_array()) return Fail(error, "action \"" + action + "\": \"" + member + "\" is not a list");
    for (const Json& item : list) {
      if (!item.is_string()) return Fail(error, "action \"" + action + "\": a " + member + " entry is not a name");
      const std::string& name = item.get_ref<const std::string&>();
      if (member == "keys") {
        std::optional<Key> k = KeyFromName(name);
        if (!k || *k == Key::None) return Fail(error, "action \"" + action + "\": unknown key \"" + name + "\"");
        AppendUnique(out.keys, *k);
      } else {
        std::optional<GamepadButton> b = GamepadButtonFromName(name);
        if (!b) return Fail(error, "action \"" + action + "\": unknown gamepad button \"" + name + "\"");
        AppendUnique(out.gamepad, *b);
      }
    }
  }
  return true;
}

}  // namespace

InputBindings InputBindings::Defaults() {
  using K = Key;
  using G = GamepadButton;
  InputBindings b;
  b.actions_ = {
      {"MoveForward", {K::W, K::UpArrow}, {G::DpadUp}},
      {"MoveBack", {K::S, K::DownArrow}, {G::DpadDown}},
      {"MoveLeft", {K::A, K::LeftArrow}, {G::DpadLeft}},
      {"MoveRight", {K::D, K::RightArrow}, {G::DpadRight}},
      {"Jump", {K::Space}, {G::A}},
      {"Sprint", {K::LeftShift}, {G::LeftStick}},
      {"Interact", {K::E}, {G::X}},
      {"Throw", {K::G}, {G::Y}},
      {"Punch", {K::MouseLeft}, {G::RightTrigger}},
      {"Place", {K::MouseLeft}, {G::RightTrigger}},
      {"RotatePos", {K::X, K::MouseRight}, {G::RightShoulder}},
      {"RotateNeg", {K::Z}, {G::LeftShoulder}},
      {"BuildMenu", {K::B}, {G::Back}},
      {"CollapseMenu", {K::Tab}, {G::RightStick}},
      {"RemoveMode", {K::R}, {G::LeftTrigger}},
      {"RemoveObject", {K::Delete, K::Backspace}, {G::B}},
      {"HideBuildButtons", {K::H}, {}},
      {"Pause", {K::Escape}, {G::Start}},
      {"Console", {K::Backquote}, {}},
      {"Screenshot", {K::F12}, {}},
  };
  return b;
}

const ActionBinding* InputBindings::Find(std::string_view action) const {
  for (const ActionBinding& a : actions_)
    if (a.action == action) return &a;
  return nullptr;
}

ActionBinding& InputBindings::Entry(std::string_view action) {
  for (ActionBinding& a : actions_)
    if (a.action == action) return a;
  actions_.push_back(ActionBinding{std::string(action), {}, {}});
  return actions_.back();
}

void InputBindings::Set(ActionBinding binding) {
  ActionBinding& e = Entry(binding.action);
  e = std::move(binding);
}

void InputBindings::SetKeys(std::string_view action, std::vector<Key> keys) {
  ActionBinding& e = Entry(action);
  e.keys.clear();
  for (Key k : keys)
    if (k != Key::None) AppendUnique(e.keys, k);
}

void InputBindings::SetGamepad(std::string_view action, std::vector<GamepadButton> buttons) {
  ActionBinding& e = Entry(action);
  e.gamepad.clear();
  for (GamepadButton b : buttons) AppendUnique(e.gamepad, b);
}

void InputBindings::Rebind(std::string_view action, Key key) {
  ActionBinding& e = Entry(action);
  // The key may already be a secondary key of this action: move it to the front.
  e.keys.erase(std::remove(e.keys.begin(), e.keys.end(), key), e.keys.end());
  if (key == Key::None) {
    if (!e.keys.empty()) e.keys.erase(e.keys.begin());
    return;
  }
  if (e.keys.empty()) e.keys.push_back(key);
  else e.keys.front() = key;
}

void InputBindings::AddKey(std::string_view action, Key key) {
  if (key != Key::None) AppendUnique(Entry(action).keys, key);
}

void InputBindings::RemoveKey(std::string_view action, Key key) {
  ActionBinding& e = Entry(action);
  e.keys.erase(std::remove(e.keys.begin(), e.keys.end(), key), e.keys.end());
}

std::vector<std::string> InputBindings::ActionsUsing(Key key) const {
  std::vector<std::string> out;
  for (const ActionBinding& a : actions_)
    if (std::find(a.keys.begin(), a.keys.end(), key) != a.keys.end()) out.push_back(a.action);
  return out;
}

std::string InputBindings::ToJson() const {
  // Ordered so that the file keeps the table's order and diffs stay small.
  Json root = Json::object();
  for (const ActionBinding& a : actions_) {
    Json entry;
    entry["keys"] = Json::array();
    for (Key k : a.keys) entry["keys"].push_back(std::string(KeyName(k)));
    entry["gamepad"] = Json::array();
    for (GamepadButton b : a.gamepad) entry["gamepad"].push_back(std::string(GamepadButtonName(b)));
    root[a.action] = std::move(entry);
  }
  return root.dump(2);
}

bool InputBindings::FromJson(std::string_view text, std::string* error) {
  Json root = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) return Fail(error, "the bindings are not valid JSON");
  if (!root.is_object()) return Fail(error, "the bindings are not a JSON object");
  // Read everything first: a damaged entry must not leave the table half changed.
  std::vector<ActionBinding> read;
  for (const auto& [action, value] : root.items()) {
    if (action.empty()) return Fail(error, "an action has an empty name");
    ActionBinding b;
    if (!ReadBinding(action, value, b, error)) return false;
    read.push_back(std::move(b));
  }
  for (ActionBinding& b : read) Set(std::move(b));
  return true;
}

}  // namespace nk
