// KeyBindRow: one action's keys on the settings panel. Pressed, it listens for the action's
// new key (Esc cancels); the front end hands it the next key pressed. A key that another
// action also uses is shown as a clash on both rows, unless the two are meant to share it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "persistence/language.h"
#include "platform/input/input_types.h"

namespace nk {

class LanguageText;
class World;

class KeyBindRow : public Component {
  NK_COMPONENT(KeyBindRow)
 public:
  std::string action;           // a name of the input bindings ("Jump")
  Ref<LanguageText> label;      // the action's name, in both languages
  Ref<LanguageText> keyText;    // its keys, as the keyboard prints them
  Ref<LanguageText> clashText;  // the other actions on the same key
  // Actions that may share a key with this one (the punch and the placing click).
  std::vector<std::string> sharesWith;

  void StartListening();
  void CancelListening();
  // The action's first key becomes `key`; Esc cancels instead.
  void CaptureKey(Key key);
  bool IsListening() const;
  void Refresh();
  // The other actions (by their shown names) that use one of this action's keys.
  std::vector<std::string> Clashes(Language lang) const;
  // The action's name as its row shows it (the action's own name without a row).
  static std::string DisplayName(World& world, const std::string& action, Language lang);

  // The row waiting for a key, or null.
  static KeyBindRow* Listening(World& world);

  void OnEnable() override { Refresh(); }
  void OnDisable() override;
  // Rebinding from elsewhere (the console's bind) shows too.
  void Update() override { Refresh(); }
  static void Reflect(TypeBuilder<KeyBindRow>& t);
};

}  // namespace nk
