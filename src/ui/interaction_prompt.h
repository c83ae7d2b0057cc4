// InteractionPrompt: the line above the hands that says what the controls do right now: pick up
// what the crosshair is on, punch, use the desk or the electricity box, and while carrying
// where and how to put it down. Controls are named as the player has bound them (and by the
// pad's buttons while a pad is connected); nothing shows while paused or away from walking.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class LanguageText;
class PlayerScript;

class InteractionPrompt : public Component {
  NK_COMPONENT(InteractionPrompt)
 public:
  static void Reflect(TypeBuilder<InteractionPrompt>& t);

  // The prompt's backing; it is sized to the text and hidden with it.
  Ref<GameObject> panel;
  Ref<LanguageText> text;
  float padding = 18;  // canvas units either side of the text

  // The prompt's two templates (English, Indonesian) for the player's state now; empty when
  // there is nothing to say.
  std::vector<std::string> PromptFor(PlayerScript* player) const;

  void LateUpdate() override;

 private:
  std::vector<std::string> shown_;
};

}  // namespace nk
