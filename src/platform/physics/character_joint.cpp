// CharacterJoint: the component side of a joint; the physics world holds the constraint.
#include "platform/physics/character_joint.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace nk {

void CharacterJoint::Reflect(TypeBuilder<CharacterJoint>& t) {
  t.Field("connectedBody", &CharacterJoint::connectedBody);
  t.Default("anchor", &CharacterJoint::anchor);
  t.Default("axis", &CharacterJoint::axis);
  t.Default("swingLimit", &CharacterJoint::swingLimit);
  t.Default("twistLimit", &CharacterJoint::twistLimit);
  t.ReadOnly("isHolding", &CharacterJoint::isHolding);
}
NK_REGISTER_COMPONENT(CharacterJoint)

bool CharacterJoint::isHolding() const {
  PhysicsWorld* pw = gameObject()->world()->FindService<PhysicsWorld>();
  return pw && pw->JointHolding(this);
}

void CharacterJoint::OnEnable() { gameObject()->world()->Service<PhysicsWorld>().AddJoint(this); }

void CharacterJoint::OnDisable() {
  if (PhysicsWorld* pw = gameObject()->world()->FindService<PhysicsWorld>()) pw->RemoveJoint(this);
}

}  // namespace nk
