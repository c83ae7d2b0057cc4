// The head bob: a sine on the camera node's height while walking, easing back when standing.
#include "player/head_bob.h"

#include <cmath>

#include "platform/character/first_person_input.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"

namespace nk {

void HeadBob::Reflect(TypeBuilder<HeadBob>& t) {
  t.Default("walkingBobbingSpeed", &HeadBob::walkingBobbingSpeed);
  t.Default("walkingBobbingAmount", &HeadBob::walkingBobbingAmount);
  t.Default("sprintBobbingSpeed", &HeadBob::sprintBobbingSpeed);
  t.Default("sprintBobbingAmount", &HeadBob::sprintBobbingAmount);
  t.Field("controller", &HeadBob::controller);
  t.Field("input", &HeadBob::input);
  t.Default("bobbing", &HeadBob::bobbing);
  t.Method("SetBobbing", &HeadBob::SetBobbing);
}

void HeadBob::Start() { defaultPosY = transform()->localPosition().y; }

void HeadBob::Update() {
  CharacterController* body = controller.Get();
  // In the air the node keeps its height.
  if (!body || !body->isGrounded()) return;
  float dt = Time::deltaTime();
  Vector3 v = body->velocity();
  bool moving = std::abs(v.x) > MOVING_SPEED || std::abs(v.z) > MOVING_SPEED;
  Vector3 p = transform()->localPosition();
  if (moving && bobbing) {
    bool sprint = input && input->sprint;
    timer += dt * (sprint ? sprintBobbingSpeed : walkingBobbingSpeed);
    p.y = defaultPosY + std::sin(timer) * (sprint ? sprintBobbingAmount : walkingBobbingAmount);
  } else {
    timer = 0;
    p.y = math::Lerp(p.y, defaultPosY, dt * walkingBobbingSpeed);
  }
  transform()->SetLocalPosition(p);
}

NK_REGISTER_COMPONENT(HeadBob)

}  // namespace nk
