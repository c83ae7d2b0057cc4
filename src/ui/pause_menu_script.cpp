// The pause menu: opened and closed by the game state's pause, its buttons resume or save and quit.
#include "ui/pause_menu_script.h"

#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/app/app_services.h"
#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/ui/text.h"
#include "ui/animation_open_close.h"

namespace nk {

void PauseMenuScript::Reflect(TypeBuilder<PauseMenuScript>& t) {
  t.Field("moneyText", &PauseMenuScript::moneyText);
  t.Field("anims", &PauseMenuScript::anims);
  t.Field("versionText", &PauseMenuScript::versionText);
  t.Method("OpenMenu", &PauseMenuScript::OpenMenu);
  t.Method("CloseMenu", &PauseMenuScript::CloseMenu);
  t.Method("SetMoney", &PauseMenuScript::SetMoney);
  t.Method("Resume", &PauseMenuScript::Resume);
  t.Method("GoToMainMenu", &PauseMenuScript::GoToMainMenu);
}

void PauseMenuScript::Start() {
  if (versionText) versionText->SetText("v" + app::VersionText());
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
}

void PauseMenuScript::SetMoney() {
  GameManager* gm = GameManager::Instance();
  if (moneyText) moneyText->SetText("Lp" + TextFormat::CurrencyDigit(gm ? gm->Money() : 0));
}

void PauseMenuScript::Resume() {
  if (GameManager* gm = GameManager::Instance()) gm->PauseGame(false);
}

void PauseMenuScript::GoToMainMenu() {
  if (GameManager* gm = GameManager::Instance()) gm->SaveAll();
  // Until the main menu exists, leaving the café leaves the game; the save is already written.
  app::Quit();
}

NK_REGISTER_COMPONENT(PauseMenuScript)

}  // namespace nk
