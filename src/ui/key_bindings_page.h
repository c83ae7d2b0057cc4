// KeyBindingsPage: the keys page of the settings panel: a line that says what to do (or which
// action waits for its key) and the way back to the default keys.
#pragma once
#include "platform/core/component.h"

namespace nk {

class LanguageText;

class KeyBindingsPage : public Component {
  NK_COMPONENT(KeyBindingsPage)
 public:
  Ref<LanguageText> statusText;

  // Every action's keys as the game ships them.
  void ResetDefaults();

  void Update() override;
  static void Reflect(TypeBuilder<KeyBindingsPage>& t);
};

}  // namespace nk
