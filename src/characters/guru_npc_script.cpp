// GuruNPCScript: follows its schoolboy wherever he is, sends him running, and chases him out.
#include "characters/guru_npc_script.h"

#include "characters/customer_npc_script.h"
#include "computers/computer_set_script.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk {

void GuruNPCScript::Reflect(TypeBuilder<GuruNPCScript>& t) {
  ReflectParent(t);
  t.Default("isChasing", &GuruNPCScript::isChasing);
}
NK_REGISTER_COMPONENT(GuruNPCScript)

void GuruNPCScript::Awake() {
  _audio = GetComponent<AudioSource>();
  FetchParts();
  state = CustomerState::WalkToPC;
  RandomAvoidancePriority();
}

void GuruNPCScript::Update() {
  UpdateMovingParameter();
  if (state == CustomerState::Exit) return WalkOut();
  if (state != CustomerState::WalkToPC) return;
  Transform* schoolboy = target.Get();
  if (!schoolboy) {
    // Chased out of the café: the teacher goes with him.
    if (isChasing) return LeaveScene();
    return Exit();
  }
  if (isChasing) {
    // Following a runner: it is the runner who decides where this ends.
    if (nmAgent && nmAgent->isOnNavMesh()) nmAgent->SetDestination(schoolboy->position());
    return;
  }
  HeadFor(schoolboy, "its schoolboy");
  if (Reached(schoolboy)) Catch(schoolboy);
}

void GuruNPCScript::Catch(Transform* schoolboy) {
  if (_audio) _audio->Play();
  isChasing = true;
  if (nmAgent) nmAgent->speed = kaburMoveSpeed;
  if (anim) anim->SetFloat("Speed", 1);
  ComputerSetScript* set = pc.Get();
  // Still at his set, the set lets him go; already on his way out, he is sent running here.
  if (set && set->BocahSMPKabur(schoolboy->gameObject())) return;
  if (auto* boy = schoolboy->GetComponent<CustomerNPCScript>()) boy->Kabur();
}

}  // namespace nk
