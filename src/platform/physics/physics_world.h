// PhysicsWorld: the world service that owns the Bullet simulation and reports contacts.
//
// Each fixed step: transforms → bodies (static colliders and kinematic bodies follow their
// transforms, dynamic bodies follow a transform moved by code), one simulation step, bodies →
// transforms, then contact callbacks. A contact is kept per (collider, other object), where the
// other object is the other collider's body object (or the collider's own object if static):
// it begins when the first collider of the other object touches and ends when the last one
// stops, and it also ends, with an exit at the next step, when a collider is disabled,
// destroyed, deactivated or moved to a layer that no longer collides. Callbacks in one step
// come as all exits, then all enters, then all stays, each ordered by collider and other object
// creation; an enter is not followed by a stay in the same step. Collision stays pause while
// every body in the contact sleeps; trigger stays do not. The Collider* of a trigger exit (and
// the pointers of a Collision exit) are null when the other collider has been destroyed.
// Load the layer matrix (Layers::SetCollides) before building the scene: a change made later
// ends contacts it forbids, but objects already overlapping on newly allowed layers only meet
// after one of them is enabled again or changes layer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_types.h"

namespace nk {

class CharacterController;
class CharacterJoint;
class Collider;
class Rigidbody;

class PhysicsWorld : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void FixedStep(float dt) override;
  void OnObjectLayerChanged(GameObject* go) override;
  void OnWorldShutdown() override;

  Vector3 gravity() const;
  void SetGravity(const Vector3& g);
  void SyncTransforms();

  // Queries; see physics.h.
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit* hit, bool queryTriggers);
  std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                     uint32_t layerMask, bool queryTriggers);
  std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool queryTriggers);
  std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                    uint32_t layerMask, bool queryTriggers);
  bool CheckOverlap(const GameObject* root, uint32_t layerMask, bool queryTriggers);
  bool ComputePenetration(const Collider* a, const Vector3& positionA, const Quaternion& rotationA,
                          const Collider* b, const Vector3& positionB, const Quaternion& rotationB,
                          Vector3* direction, float* distance);
  Physics::SpreadReport SpreadOverlapping(const std::vector<GameObject*>& objects, float maxDistance);

  // Counts for tests and benchmarks.
  int BodyCount() const;
  int AwakeBodyCount() const;
  // Pairs of objects whose bounds overlap (Bullet's broadphase pairs, each with its contact
  // storage), and the contacts kept between steps (one per collider and other object, each way).
  int OverlappingPairCount() const;
  int ContactCount() const;

  // Used by the physics components.
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void AddBody(Rigidbody* rb);
  void RemoveBody(Rigidbody* rb);
  Vector3 BodyVelocity(const Rigidbody* rb) const;
  Vector3 BodyAngularVelocity(const Rigidbody* rb) const;
  bool BodySleeping(const Rigidbody* rb) const;
  Vector3 BodyCenterOfMass(const Rigidbody* rb) const;
  void AddJoint(CharacterJoint* j);
  void RemoveJoint(CharacterJoint* j);
  bool JointHolding(const CharacterJoint* j) const;
  CollisionFlags MoveController(CharacterController* cc, const Vector3& motion, Vector3* displacement);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace nk
