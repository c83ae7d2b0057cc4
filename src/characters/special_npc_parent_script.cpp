// The shared walking character: leaving calmly or running off.
#include "characters/special_npc_parent_script.h"

#include "computers/computer_set_script.h"
#include "platform/animation/animator.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"

namespace nk {

void SpecialNPCParentScript::SetTarget(Transform* t, ComputerSetScript* set, Transform* exit) {
  target = t;
  pc = set;
  exitTarget = exit;
}

void SpecialNPCParentScript::Exit() {
  if (coll) coll->SetEnabled(true);
  if (nmAgent) nmAgent->SetEnabled(true);
  state = CustomerState::Exit;
  if (anim) anim->SetFloat("Speed", 0);
}

void SpecialNPCParentScript::Kabur() {
  if (coll) coll->SetEnabled(true);
  if (nmAgent) {
    nmAgent->speed = kaburMoveSpeed;
    nmAgent->SetEnabled(true);
  }
  state = CustomerState::Exit;
  if (anim) anim->SetFloat("Speed", 1);
}

}  // namespace nk
