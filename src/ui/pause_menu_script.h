// PauseMenuScript: the pause menu inside the café — money, version, resume, the settings, and
// the way back to the main menu (saved first). Its scene changer (on the same object) leads there.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class Text;
class AnimationOpenClose;
class SceneChanger;
class SettingsScript;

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
  // Shows and opens the game scene's settings panel over the menu.
  void OpenSettings();
  // Saves everything, fades out and changes to the main menu.
  void GoToMainMenu();

  // The game scene's settings panel (the game state's), or null.
  SettingsScript* Settings() const;
  SceneChanger* Changer() const;

  void Start() override;
  void OnDestroy() override;
  static void Reflect(TypeBuilder<PauseMenuScript>& t);

 private:
  bool leaving_ = false;
};

}  // namespace nk
