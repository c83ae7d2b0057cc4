// CharacterController: an upright capsule moved by Move(), not by forces.
//
// Move() slides along static colliders and kinematic bodies of layers this object's layer
// collides with, climbs steps up to `stepOffset` and walks slopes up to `slopeLimit`. It
// passes through dynamic bodies, which the capsule pushes aside at the next physics step.
// A capsule found overlapping static scenery is pushed out of it first; a kinematic body
// (a walker) that moved into the capsule is not: the two pass through each other.
// For contacts the capsule counts as a kinematic body: it enters trigger volumes. Other
// colliders on its object or children are static colliders that move with it (give them a
// Rigidbody to make them a body). It does not apply gravity: the caller adds it to motion.
#pragma once
#include "platform/physics/collider.h"

namespace nk {

class CharacterController : public Collider {
  NK_COMPONENT(CharacterController)
 public:
  static void Reflect(TypeBuilder<CharacterController>& t);

  float radius = 0.5f;
  float height = 2;           // end to end
  Vector3 center{0, 0, 0};    // local offset of the capsule's middle
  float slopeLimit = 45;      // degrees; steeper surfaces are walls
  float stepOffset = 0.3f;    // metres
  float skinWidth = 0.08f;    // ground within this distance below counts as standing on it

  // Moves by `motion` (metres, this call's displacement in world space) and returns where the
  // capsule touched. Does nothing while the controller is disabled or its object inactive.
  CollisionFlags Move(const Vector3& motion);
  // Whether the last Move ended standing on walkable ground.
  bool isGrounded() const { return HasFlag(flags_, CollisionFlags::Below); }
  // Displacement of the last Move divided by the frame time.
  Vector3 velocity() const { return velocity_; }
  CollisionFlags collisionFlags() const { return flags_; }

  ColliderShape LocalShape() const override;

 private:
  CollisionFlags flags_ = CollisionFlags::None;
  Vector3 velocity_{0, 0, 0};
};

}  // namespace nk
