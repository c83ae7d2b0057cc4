// CharacterController: fields and the Move entry point; the sweeps live in the physics world.
#include "platform/physics/character_controller.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace nk {

void CharacterController::Reflect(TypeBuilder<CharacterController>& t) {
  t.Default("radius", &CharacterController::radius);
  t.Default("height", &CharacterController::height);
  t.Default("center", &CharacterController::center);
  t.Default("slopeLimit", &CharacterController::slopeLimit);
  t.Default("stepOffset", &CharacterController::stepOffset);
  t.Default("skinWidth", &CharacterController::skinWidth);
  t.ReadOnly("isGrounded", &CharacterController::isGrounded);
  t.ReadOnly("velocity", &CharacterController::velocity);
}

ColliderShape CharacterController::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = CapsuleDirection::Y;
  return s;
}

CollisionFlags CharacterController::Move(const Vector3& motion) {
  if (!isActiveAndEnabled()) {
    Log::Warning("physics", "CharacterController.Move called on an inactive controller");
    return CollisionFlags::None;
  }
  Vector3 moved{0, 0, 0};
  flags_ = gameObject()->world()->Service<PhysicsWorld>().MoveController(this, motion, &moved);
  float dt = Time::deltaTime();
  velocity_ = dt > 0 ? moved / dt : Vector3{0, 0, 0};
  return flags_;
}

NK_REGISTER_COMPONENT(CharacterController)

}  // namespace nk
