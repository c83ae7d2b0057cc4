// Rigidbody: the component side of a body; the physics world applies what it queues.
#include "platform/physics/rigidbody.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace nk {

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
  t.Default("mass", &Rigidbody::mass);
  t.Default("drag", &Rigidbody::drag);
  t.Default("angularDrag", &Rigidbody::angularDrag);
  t.Default("useGravity", &Rigidbody::useGravity);
  t.Default("isKinematic", &Rigidbody::isKinematic);
  t.Default("detectCollisions", &Rigidbody::detectCollisions);
  t.Default("constraints", &Rigidbody::constraints);
  t.Property("velocity", &Rigidbody::velocity, &Rigidbody::SetVelocity);
  t.Property("angularVelocity", &Rigidbody::angularVelocity, &Rigidbody::SetAngularVelocity);
  t.Method("Sleep", &Rigidbody::Sleep);
  t.Method("WakeUp", &Rigidbody::WakeUp);
}

namespace {
PhysicsWorld* WorldOf(const Rigidbody* rb) { return rb->gameObject()->world()->FindService<PhysicsWorld>(); }
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

Vector3 Rigidbody::velocity() const {
  if (isKinematic) return {0, 0, 0};
  if (pending_.p.setVelocity) return pending_.p.velocity;
  PhysicsWorld* pw = WorldOf(this);
  return pw ? pw->BodyVelocity(this) : Vector3{0, 0, 0};
}

void Rigidbody::SetVelocity(const Vector3& v) {
  if (!Finite(v)) return;
  pending_.p.setVelocity = true;
  pending_.p.velocity = v;
  WakeUp();
}

Vector3 Rigidbody::angularVelocity() const {
  if (isKinematic) return {0, 0, 0};
  if (pending_.p.setAngularVelocity) return pending_.p.angularVelocity;
  PhysicsWorld* pw = WorldOf(this);
  return pw ? pw->BodyAngularVelocity(this) : Vector3{0, 0, 0};
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (!Finite(w)) return;
  pending_.p.setAngularVelocity = true;
  pending_.p.angularVelocity = w;
  WakeUp();
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  if (!Finite(f) || !isActiveAndEnabled()) return;
  Pending& p = pending_.p;
  switch (mode) {
    case ForceMode::Force: p.force += f; break;
    case ForceMode::Acceleration: p.acceleration += f; break;
    case ForceMode::Impulse: p.impulse += f; break;
    case ForceMode::VelocityChange: p.velocityChange += f; break;
  }
  WakeUp();
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  if (!Finite(t) || !isActiveAndEnabled()) return;
  Pending& p = pending_.p;
  switch (mode) {
    case ForceMode::Force: p.torque += t; break;
    case ForceMode::Acceleration: p.angularAcceleration += t; break;
    case ForceMode::Impulse: p.torqueImpulse += t; break;
    case ForceMode::VelocityChange: p.angularVelocityChange += t; break;
  }
  WakeUp();
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode) {
  Vector3 centre = worldCenterOfMass();
  float distance = glm::length(centre - position);
  float scale = 1;
  if (radius > 0) {
    if (distance >= radius) return;
    scale = 1 - distance / radius;
  }
  Vector3 from = position - Vector3(0, upwardsModifier, 0);
  Vector3 dir = centre - from;
  float len = glm::length(dir);
  // A body exactly at the blast goes straight up.
  dir = len > 1e-6f ? dir / len : Vector3(0, 1, 0);
  AddForce(dir * (force * scale), mode);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  PhysicsWorld* pw = WorldOf(this);
  return pw ? pw->BodyCenterOfMass(this) : transform()->position();
}

void Rigidbody::MovePosition(const Vector3& position) { transform()->SetPosition(position); }
void Rigidbody::MoveRotation(const Quaternion& rotation) { transform()->SetRotation(rotation); }

bool Rigidbody::IsSleeping() const {
  if (pending_.p.wake) return false;
  if (pending_.p.sleep) return true;
  PhysicsWorld* pw = WorldOf(this);
  return pw ? pw->BodySleeping(this) : false;
}

void Rigidbody::Sleep() {
  pending_.p = Pending{};
  pending_.p.sleep = true;
}

void Rigidbody::WakeUp() {
  pending_.p.sleep = false;
  pending_.p.wake = true;
}

void Rigidbody::OnEnable() { gameObject()->world()->Service<PhysicsWorld>().AddBody(this); }

void Rigidbody::OnDisable() {
  pending_.p = Pending{};
  if (PhysicsWorld* pw = WorldOf(this)) pw->RemoveBody(this);
}

NK_REGISTER_COMPONENT(Rigidbody)

}  // namespace nk
