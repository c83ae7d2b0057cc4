// The operator's desk: the view on the screen and its panel go on and off together.
#include "activities/on_trigger_enter_op_warnet_screen.h"

#include "computers/op_warnet_screen_script.h"
#include "core/game_manager.h"
#include "player/player_script.h"

namespace nk {

void OnTriggerEnterOPWarnetScreen::Reflect(TypeBuilder<OnTriggerEnterOPWarnetScreen>& t) {
  t.Default("screen", &OnTriggerEnterOPWarnetScreen::screen);
  t.Method("Execute", &OnTriggerEnterOPWarnetScreen::Execute);
}

void OnTriggerEnterOPWarnetScreen::Execute() {
  GameManager* gm = GameManager::Instance();
  PlayerScript* player = gm ? gm->playerScript.Get() : nullptr;
  if (!player) return;
  player->ChangeCameraWarnet(!player->IsOnWarnetCamera());
  if (OPWarnetScreenScript* s = screen.Get()) s->SetScreenOpen(player->IsOnWarnetCamera());
}

NK_REGISTER_COMPONENT(OnTriggerEnterOPWarnetScreen)

}  // namespace nk
