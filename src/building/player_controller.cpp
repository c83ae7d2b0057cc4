// The builder scene's walking controller.
#include "building/player_controller.h"

#include <algorithm>
#include <cmath>

#include "building/object_selector.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/character_controller.h"

namespace nk {

void PlayerController::Reflect(TypeBuilder<PlayerController>& t) {
  t.Default("MoveSpeed", &PlayerController::MoveSpeed);
  t.Default("RotSpeed", &PlayerController::RotSpeed);
  t.Default("camAngle", &PlayerController::camAngle);
  t.Field("camNode", &PlayerController::camNode);
  t.Default("selector", &PlayerController::selector);
  t.ReadOnly("stopCamRotation", [](const PlayerController* p) { return p->stopCamRotation; });
  t.Method("BlockCamera", &PlayerController::BlockCamera);
}

void PlayerController::Start() {
  capsule = GetComponent<CharacterController>();
  // Mouse look from the start, the cursor captured until the menu frees it.
  InputSystem& in = gameObject()->world()->Service<InputSystem>();
  in.SetCursorLockState(CursorLockMode::Locked);
  in.SetCursorVisible(false);
  if (!selector) selector = GetComponentInChildren<ObjectSelector>();
  if (ObjectSelector* s = selector.Get()) {
    Ref<PlayerController> self(this);
    collapseToken_ = s->OnMenuCollapse.Add([self](bool v) {
      if (self) self->BlockCamera(v);
    });
  }
}

void PlayerController::OnDisable() {
  if (ObjectSelector* s = selector.Get(); s && collapseToken_) s->OnMenuCollapse.Remove(collapseToken_);
  collapseToken_ = 0;
}

float PlayerController::CameraPitch() const {
  if (!camNode) return 0;
  float x = camNode->localEulerAngles().x;
  return x > 180 ? x - 360 : x;
}

void PlayerController::Update() {
  float dt = Time::deltaTime();
  Transform* me = transform();
  Vector3 move = me->forward() * (Input::GetAxis("Vertical") * MoveSpeed) + me->right() * (Input::GetAxis("Horizontal") * MoveSpeed);
  if (CharacterController* c = capsule.Get()) {
    fallSpeed_ = c->isGrounded() ? 0 : fallSpeed_ + GRAVITY * dt;
    c->Move((move + Vector3(0, fallSpeed_, 0)) * dt);
  }
  if (stopCamRotation) return;
  me->SetRotation(me->rotation() * math::Euler(0, Input::GetAxis("Mouse X") * RotSpeed, 0));
  vertRot = -Input::GetAxis("Mouse Y") * RotSpeed;
  Transform* camera = camNode.Get();
  if (!camera) return;
  float pitch = CameraPitch();
  if (std::fabs(pitch) <= camAngle + 1) {
    // Mouse up turns the view up (a negative pitch here).
    pitch = std::clamp(pitch + vertRot, -camAngle, camAngle);
    camera->SetLocalRotation(math::Euler(pitch, 0, 0));
  } else {
    camera->SetRotation(Quaternion(1, 0, 0, 0));
  }
}

NK_REGISTER_COMPONENT(PlayerController)

}  // namespace nk
