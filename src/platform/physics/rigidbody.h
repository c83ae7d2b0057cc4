// Rigidbody: makes its object (and the colliders on it and its children) a simulated body.
//
// The fields are scene data and may be changed at any time; the change takes effect at the
// next physics step. Forces and velocity changes are queued and applied at that step too, so
// "isKinematic = false; AddForce(...)" in one frame throws the object. Dynamic bodies write
// their pose to the transform after each step; kinematic bodies follow their transform
// (including a parent that moves them).
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/physics/physics_types.h"

namespace nk {

class Rigidbody : public Component {
  NK_COMPONENT(Rigidbody)
 public:
  static void Reflect(TypeBuilder<Rigidbody>& t);

  float mass = 1;            // kilograms; values below 1e-4 are raised to it
  float drag = 0;            // linear: velocity × 1 / (1 + drag × dt) each step
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  // Off: the body takes part in no contact and no trigger (ray casts still hit it).
  bool detectCollisions = true;
  int constraints = RigidbodyConstraints::None;

  // Linear velocity, m/s. Exactly zero while the body sleeps or is kinematic.
  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  // Angular velocity, radians per second about world axes. Zero while asleep or kinematic.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(const Vector3& w);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddImpulse(const Vector3& impulse) { AddForce(impulse, ForceMode::Impulse); }
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position`: along the line from `position` lowered by `upwardsModifier`
  // to the body's centre of mass, of size `force` × (1 − distance / radius), so zero from
  // `radius` on (a radius of 0 or less pushes with the full force at any distance).
  void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0,
                         ForceMode mode = ForceMode::Force);

  // Centre of mass in world space (the average of the solid colliders' volumes).
  Vector3 worldCenterOfMass() const;
  // Moves the object now (for kinematic bodies, through the transform).
  void MovePosition(const Vector3& position);
  void MoveRotation(const Quaternion& rotation);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  // Queued until the next step; linear parts in m/s of velocity change except `force`.
  struct Pending {
    bool setVelocity = false, setAngularVelocity = false, sleep = false, wake = false;
    Vector3 velocity{0, 0, 0}, angularVelocity{0, 0, 0};
    Vector3 impulse{0, 0, 0}, velocityChange{0, 0, 0}, force{0, 0, 0}, acceleration{0, 0, 0};
    Vector3 torqueImpulse{0, 0, 0}, angularVelocityChange{0, 0, 0}, torque{0, 0, 0}, angularAcceleration{0, 0, 0};
  };
  struct PendingSlot {
    PendingSlot() = default;
    PendingSlot(const PendingSlot&) {}
    PendingSlot& operator=(const PendingSlot&) { return *this; }
    Pending p;
  } pending_;
  detail::PhysicsSlot<detail::BodyRecord> slot_;
};

}  // namespace nk
