// Desktop and pad bindings of the hands, and the on-screen interact button's routing.
#include "player/player_controls.h"

#include "building/object_placer.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"

namespace nk {

namespace {
bool Down(const std::string& action) { return !action.empty() && Input::GetActionDown(action); }
bool Up(const std::string& action) { return !action.empty() && Input::GetActionUp(action); }
}  // namespace

void PlayerControls::Reflect(TypeBuilder<PlayerControls>& t) {
  t.Default("punchAction", &PlayerControls::punchAction);
  t.Default("placeAction", &PlayerControls::placeAction);
  t.Default("rotatePosAction", &PlayerControls::rotatePosAction);
  t.Default("rotateNegAction", &PlayerControls::rotateNegAction);
  t.Method("PressInteract", &PlayerControls::PressInteract);
}

void PlayerControls::Start() {
  if (!player) player = GetComponent<PlayerScript>();
  if (!placer) placer = GetComponent<ObjectPlacer>();
}

void PlayerControls::PressInteract() {
  PlayerScript* p = player.Get();
  if (!p) return;
  PlayerInteractScript* zones = p->GetPlayerInteractScript();
  if (zones && zones->CurrentTriggerEvent()) zones->Interact();
  else p->Interact();
}

void PlayerControls::Update() {
  PlayerScript* p = player.Get();
  ObjectPlacer* op = placer.Get();
  if (Time::timeScale() == 0 || !p) return;
  // One press is either a punch (hands free) or a placement (hands full), never both: the
  // hands are judged once, before either acts.
  bool holding = p->IsHolding();
  // A ghost of the build menu takes the press for placing, not the fists.
  bool menuGhost = !holding && op && op->enabled() && op->canPlace;
  if (!holding && !menuGhost && Down(punchAction)) p->Punch();
  if (op && op->enabled() && op->canPlace) UpdatePlacer(op);
  else if (op) ReleaseHeldTurns(op);
}

void PlayerControls::UpdatePlacer(ObjectPlacer* p) {
  if (Down(placeAction) && p->mouseIsNotOnUI) {
    p->PlaceGhostObject();
    if (!p->enabled() || !p->canPlace) return ReleaseHeldTurns(p);
  }
  if (p->faceMe) return;
  if (!p->useContinuousRotation) {
    if (Down(rotatePosAction)) p->AddRotation(1, p->snapRotationAngle);
    if (Down(rotateNegAction)) p->AddRotation(-1, p->snapRotationAngle);
    return;
  }
  if (Down(rotatePosAction)) {
    p->SetIsRotPos(true);
    turningPos_ = true;
  } else if (turningPos_ && Up(rotatePosAction)) {
    p->SetIsRotPos(false);
    turningPos_ = false;
  }
  if (Down(rotateNegAction)) {
    p->SetIsRotNeg(true);
    turningNeg_ = true;
  } else if (turningNeg_ && Up(rotateNegAction)) {
    p->SetIsRotNeg(false);
    turningNeg_ = false;
  }
}

void PlayerControls::ReleaseHeldTurns(ObjectPlacer* p) {
  // A turn held from here must not outlive the placement (the next object would spin).
  if (turningPos_) p->SetIsRotPos(false);
  if (turningNeg_) p->SetIsRotNeg(false);
  turningPos_ = turningNeg_ = false;
}

NK_REGISTER_COMPONENT(PlayerControls)

}  // namespace nk
