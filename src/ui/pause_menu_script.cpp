// The pause menu: opened and closed by the game state's pause; its buttons resume, open the
// settings or save and go back to the main menu behind a fade.
#include "ui/pause_menu_script.h"

#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/app/app_services.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/animation_open_close.h"
#include "ui/scene_changer.h"
#include "ui/settings_script.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void PauseMenuScript::Reflect(TypeBuilder<PauseMenuScript>& t) {
  t.Field("moneyText", &PauseMenuScript::moneyText);
  t.Field("anims", &PauseMenuScript::anims);
  t.Field("versionText", &PauseMenuScript::versionText);
  t.Method("OpenMenu", &PauseMenuScript::OpenMenu);
  t.Method("CloseMenu", &PauseMenuScript::CloseMenu);
  t.Method("SetMoney", &PauseMenuScript::SetMoney);
  t.Method("Resume", &PauseMenuScript::Resume);
  t.Method("OpenSettings", &PauseMenuScript::OpenSettings);
  t.Method("GoToMainMenu", &PauseMenuScript::GoToMainMenu);
}

SettingsScript* PauseMenuScript::Settings() const {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->settingsMenu.Get() : nullptr;
}

SceneChanger* PauseMenuScript::Changer() const { return GetComponent<SceneChanger>(); }

void PauseMenuScript::Start() {
  if (versionText) versionText->SetText("v" + app::VersionText());
  // The settings panel is the scene's; its close button closes it here as in the main menu.
  if (SettingsScript* s = Settings())
    if (Button* close = s->closeBtn.Get()) {
      Ref<SettingsScript> settings(s);
      close->onClick.AddListener([settings] {
        if (settings) settings->CloseMenu();
      });
    }
}

void PauseMenuScript::OnDestroy() {
  // Left for another scene with the menu up: the next scene's input is its own.
  if (InputSystem* in = gameObject()->world()->FindService<InputSystem>(); in && in->modal()) in->EndModal();
}

void PauseMenuScript::OpenMenu() {
  // Only the menu takes input while it is up: its buttons (pointer and pad navigation) and the
  // pause key that closes it. The café beneath neither walks nor interacts.
  gameObject()->world()->Service<InputSystem>().BeginModal({PAUSE_ACTION});
  for (Ref<AnimationOpenClose>& a : anims)
    if (a) a->AnimationOpen();
  SetMoney();
}

void PauseMenuScript::CloseMenu() {
  if (InputSystem& in = gameObject()->world()->Service<InputSystem>(); in.modal()) in.EndModal();
  for (size_t i = 0; i < anims.size(); ++i) {
    AnimationOpenClose* a = anims[i].Get();
    if (!a) continue;
    // The menu's own close switches it off once it has faded.
    if (i == 0) a->ButtonAnimationClose();
    else a->AnimationClose();
  }
  if (SettingsScript* s = Settings(); s && s->IsOpen()) s->CloseMenu();
}

void PauseMenuScript::SetMoney() {
  GameManager* gm = GameManager::Instance();
  if (moneyText) moneyText->SetText("Lp" + TextFormat::CurrencyDigit(gm ? gm->Money() : 0));
}

void PauseMenuScript::Resume() {
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame(false);
}

void PauseMenuScript::OpenSettings() {
  SettingsScript* s = Settings();
  if (!s) return;
  s->gameObject()->SetActive(true);
  s->OpenMenu();
}

void PauseMenuScript::GoToMainMenu() {
  if (leaving_) return;
  leaving_ = true;
  if (GameManager* gm = GameManager::Instance()) gm->SaveAll();
  Ref<SceneChanger> changer(Changer());
  auto change = [changer] {
    if (changer) changer->ChangeScene({});
  };
  UIUtilityManager* ui = UIUtilityManager::Instance();
  if (!ui) return change();
  ui->FadeTransition(change, {}, -1, -1, Ease::InSine, Ease::OutSine);
}

NK_REGISTER_COMPONENT(PauseMenuScript)

}  // namespace nk
