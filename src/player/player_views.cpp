// The player's views: walking, the fixed camera on the operator's screen, and panel mode with
// a free cursor.
#include "platform/character/first_person_controller.h"
#include "platform/character/first_person_input.h"
#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/image.h"
#include "player/player_script.h"

namespace nk {

void PlayerScript::ChangeCameraWarnet(bool state) {
  SetIsOnWarnetCamera(state);
  if (VirtualCamera* cam = WarnetCamera.Get()) cam->SetEnabled(state);
  MoveHands(state ? handDownY : _initialHandsYPosition);
  DisableFirstPerson(state);
}

void PlayerScript::DisableFirstPerson(bool state) {
  IsDisableFirstPerson = state;
  if (VirtualCamera* cam = PlayerFollowCamera.Get()) cam->SetEnabled(!state);
  if (FirstPersonController* fpc = _playerController.Get()) fpc->SetEnabled(!state);
  DisableCursor(state);
  if (crosshair) crosshair->gameObject()->SetActive(!state);
  if (mainControl) mainControl->SetActive(!state);
  if (controlLagiInteract) controlLagiInteract->SetActive(state);
}

void PlayerScript::DisableCursor(bool state) {
  Cursor::SetLockState(state ? CursorLockMode::None : CursorLockMode::Locked);
  Cursor::SetVisible(state);
  if (FirstPersonInput* in = _playerInput.Get()) {
    in->cursorLocked = !state;
    in->cursorInputForLook = !state;
  }
  ResetCameraRotation();
}

void PlayerScript::ResetCameraRotation() {
  if (FirstPersonInput* in = _playerInput.Get()) in->look = {0, 0};
}

}  // namespace nk
