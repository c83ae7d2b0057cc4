// CharacterJoint: ties this object's Rigidbody to another one at a shoulder, hip, knee or neck,
// as the bones of a ragdoll are tied. The joint sits at this object's origin plus `anchor`; the
// limb may swing within a cone of `swingLimit` degrees about `axis` and twist about it within
// `twistLimit` degrees, measured from the pose both bodies had when the joint took hold.
//
// The joint takes hold at the first physics step at which both bodies are simulated and at
// least one of them is dynamic, and lets go while neither is (two kinematic bodies move as
// their transforms say). Bodies it ties never collide with each other.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"
#include "platform/physics/physics_types.h"

namespace nk {

class CharacterJoint : public Component {
  NK_COMPONENT(CharacterJoint)
 public:
  static void Reflect(TypeBuilder<CharacterJoint>& t);

  // The body this one hangs from (the parent bone); a joint without one holds nothing.
  Ref<Rigidbody> connectedBody;
  // In this object's local space (before its scale).
  Vector3 anchor{0, 0, 0};
  // The limb's length direction in this object's local space: the twist axis and the cone's middle.
  Vector3 axis{0, -1, 0};
  float swingLimit = 40;  // degrees, either way
  float twistLimit = 15;  // degrees, either way

  // Whether the joint holds its two bodies together at the moment.
  bool isHolding() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  detail::PhysicsSlot<detail::JointRecord> slot_;
};

}  // namespace nk
