// SpecialNPCParentScript: the common base of the customer, the watching child and the teacher.
#pragma once
#include "characters/customer_state.h"
#include "platform/core/component.h"

namespace nk {

class NavMeshAgent;
class Animator;
class Collider;
class ComputerSetScript;

class SpecialNPCParentScript : public Component {
 public:
  CustomerState state = CustomerState::WalkToPC;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<Collider> coll;
  Ref<Transform> target;
  Ref<ComputerSetScript> pc;
  Ref<Transform> exitTarget;
  float targetMinDist = 1.5f;
  float kaburMoveSpeed = 0;

  virtual void Exit();
  virtual void Kabur();
  void SetTarget(Transform* target, ComputerSetScript* pc, Transform* exitTarget);
};

}  // namespace nk
