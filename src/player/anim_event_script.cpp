// The punch animation's three moments, handed to the player.
#include "player/anim_event_script.h"

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "player/player_script.h"

namespace nk {

void AnimEventScript::Reflect(TypeBuilder<AnimEventScript>& t) {
  t.Method("PunchSwingSFX", &AnimEventScript::PunchSwingSFX);
  t.Method("Hit", &AnimEventScript::Hit);
  t.Method("ReadyToHit", &AnimEventScript::ReadyToHit);
}

PlayerScript* AnimEventScript::Player() const {
  if (GameManager* gm = GameManager::Instance())
    if (PlayerScript* p = gm->playerScript.Get()) return p;
  // Hands shown without a café (a menu, a test stage) still belong to the player above them.
  return gameObject()->GetComponentInParent<PlayerScript>();
}

void AnimEventScript::PunchSwingSFX() {
  if (PlayerScript* p = Player()) p->PunchSwingSound();
}

void AnimEventScript::Hit() {
  if (PlayerScript* p = Player()) p->HitEvent();
}

void AnimEventScript::ReadyToHit() {
  if (PlayerScript* p = Player()) p->ReadyToHit();
}

NK_REGISTER_COMPONENT(AnimEventScript)

}  // namespace nk
