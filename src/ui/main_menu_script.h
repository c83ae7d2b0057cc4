// MainMenuScript: the main menu — play, the settings, quit, and deleting the saved game after
// a confirmation. Its scene changer (on the same object) leads to the game scene.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class AnimationOpenClose;
class GameObject;
class SceneChanger;
class SettingsScript;
class Text;

class MainMenuScript : public Component {
  NK_COMPONENT(MainMenuScript)
 public:
  Ref<SettingsScript> settings;
  // The confirmation before the save is deleted; the first one is the panel itself.
  std::vector<Ref<AnimationOpenClose>> _confirmationPanel;
  Ref<Text> versionText;
  Ref<GameObject> ExitButton, tempHint, hapusData;
  // A phone has no quitting and keeps its save out of reach; a desktop shows both buttons.
  bool showExitAndDelete = true;

  void PlayGame();
  void OpenSettings();
  void CloseSettings();
  // The delete confirmation.
  void OpenMenu();
  void CloseMenu();
  void ConfirmDeleteData();
  void QuitGame();

  SceneChanger* Changer() const;
  bool IsConfirmationOpen() const;

  void Start() override;
  void OnApplicationQuit() override;
  static void Reflect(TypeBuilder<MainMenuScript>& t);

 private:
  bool leaving_ = false;
  Ref<GameObject> focusBefore_;
};

}  // namespace nk
