// Physics: the static query helpers, forwarded to the current world's physics.
#include "platform/physics/physics.h"

#include <algorithm>

#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/physics_world.h"

namespace nk::Physics {

namespace {
PhysicsWorld& Current() { return World::Current().Service<PhysicsWorld>(); }
}  // namespace

bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask, RaycastHit* hit,
             bool queryTriggers) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, hit, queryTriggers);
}

std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   uint32_t layerMask, bool queryTriggers) {
  return Current().RaycastAll(origin, direction, maxDistance, layerMask, queryTriggers);
}

std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool queryTriggers) {
  return Current().OverlapSphere(center, radius, layerMask, queryTriggers);
}

std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                  uint32_t layerMask, bool queryTriggers) {
  return Current().OverlapBox(center, halfExtents, rotation, layerMask, queryTriggers);
}

bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask, bool queryTriggers) {
  return !Current().OverlapSphere(center, radius, layerMask, queryTriggers).empty();
}

bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation, uint32_t layerMask,
              bool queryTriggers) {
  return !Current().OverlapBox(center, halfExtents, rotation, layerMask, queryTriggers).empty();
}

bool CheckOverlap(const GameObject* root, uint32_t layerMask, bool queryTriggers) {
  return Current().CheckOverlap(root, layerMask, queryTriggers);
}

bool ComputePenetration(const Collider* a, const Vector3& positionA, const Quaternion& rotationA, const Collider* b,
                        const Vector3& positionB, const Quaternion& rotationB, Vector3* direction, float* distance) {
  return Current().ComputePenetration(a, positionA, rotationA, b, positionB, rotationB, direction, distance);
}

SpreadReport SpreadOverlapping(const std::vector<GameObject*>& objects, float maxDistance) {
  return Current().SpreadOverlapping(objects, maxDistance);
}

std::vector<Rigidbody*> Explode(const Vector3& center, float force, float radius, float upwardsModifier,
                                uint32_t layerMask) {
  std::vector<Rigidbody*> pushed;
  if (!(radius > 0)) return pushed;
  for (Collider* c : Current().OverlapSphere(center, radius, layerMask, false)) {
    Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->isKinematic || std::find(pushed.begin(), pushed.end(), rb) != pushed.end()) continue;
    // The push is measured to the body's centre: one that only reaches in gets none.
    if (glm::length(rb->worldCenterOfMass() - center) >= radius) continue;
    rb->AddExplosionForce(force, center, radius, upwardsModifier, ForceMode::Impulse);
    pushed.push_back(rb);
  }
  return pushed;
}

void SyncTransforms() { Current().SyncTransforms(); }
Vector3 gravity() { return Current().gravity(); }
void SetGravity(const Vector3& g) { Current().SetGravity(g); }

}  // namespace nk::Physics
