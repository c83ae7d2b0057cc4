// PhysicsWorld: placeholder while the Bullet world is wired in.
#include "platform/physics/physics_world.h"

#include "platform/core/transform.h"
#include "platform/physics/rigidbody.h"

namespace nk {

struct PhysicsWorld::Impl {
  Vector3 gravity{0, -9.81f, 0};
};

PhysicsWorld::PhysicsWorld(World&) : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::FixedStep(float) {}
void PhysicsWorld::OnObjectLayerChanged(GameObject*) {}
void PhysicsWorld::OnWorldShutdown() {}
Vector3 PhysicsWorld::gravity() const { return impl_->gravity; }
void PhysicsWorld::SetGravity(const Vector3& g) { impl_->gravity = g; }
void PhysicsWorld::SyncTransforms() {}
bool PhysicsWorld::Raycast(const Vector3&, const Vector3&, float, uint32_t, RaycastHit*, bool) { return false; }
std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3&, const Vector3&, float, uint32_t, bool) { return {}; }
std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3&, float, uint32_t, bool) { return {}; }
std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3&, const Vector3&, const Quaternion&, uint32_t, bool) {
  return {};
}
bool PhysicsWorld::CheckOverlap(const GameObject*, uint32_t, bool) { return false; }
bool PhysicsWorld::ComputePenetration(const Collider*, const Vector3&, const Quaternion&, const Collider*,
                                      const Vector3&, const Quaternion&, Vector3*, float*) {
  return false;
}
int PhysicsWorld::BodyCount() const { return 0; }
int PhysicsWorld::AwakeBodyCount() const { return 0; }
void PhysicsWorld::AddCollider(Collider*) {}
void PhysicsWorld::RemoveCollider(Collider*) {}
void PhysicsWorld::AddBody(Rigidbody*) {}
void PhysicsWorld::RemoveBody(Rigidbody*) {}
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody*) const { return {0, 0, 0}; }
Vector3 PhysicsWorld::BodyAngularVelocity(const Rigidbody*) const { return {0, 0, 0}; }
bool PhysicsWorld::BodySleeping(const Rigidbody*) const { return false; }
Vector3 PhysicsWorld::BodyCenterOfMass(const Rigidbody* rb) const { return rb->transform()->position(); }
CollisionFlags PhysicsWorld::MoveController(CharacterController*, const Vector3&, Vector3* d) {
  *d = {0, 0, 0};
  return CollisionFlags::None;
}

}  // namespace nk
