// PauseMenuScript: the pause menu inside the café — money, version, resume, save and leave.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class Text;
class AnimationOpenClose;

class PauseMenuScript : public Component {
  NK_COMPONENT(PauseMenuScript)
 public:
  // The input action that opens and closes the menu.
  static constexpr const char* PAUSE_ACTION = "Pause";

  Ref<Text> moneyText;
  // The first one is the menu itself: its close hides the menu.
  std::vector<Ref<AnimationOpenClose>> anims;
  Ref<Text> versionText;

  void OpenMenu();
  void CloseMenu();
  void SetMoney();
  void Resume();
  // Saves, then leaves the game (there is no main menu to go back to yet).
  void GoToMainMenu();

  void Start() override;
  static void Reflect(TypeBuilder<PauseMenuScript>& t);
};

}  // namespace nk
