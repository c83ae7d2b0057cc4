// The electrician's states, his walk to the post and his pay.
#include "characters/npc_listrik_script.h"

#include "characters/npc_motion.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk {

void NPCListrikScript::Reflect(TypeBuilder<NPCListrikScript>& t) {
  t.Default("_state", &NPCListrikScript::_state);
  t.Field("idlePos", &NPCListrikScript::idlePos);
  t.Field("tweenToIdlePosDur", &NPCListrikScript::tweenToIdlePosDur);
  t.Field("walkSpeed", &NPCListrikScript::walkSpeed);
  t.Default("timerPay", &NPCListrikScript::timerPay);
  t.Field("canvasReactionGaji", &NPCListrikScript::canvasReactionGaji);
  t.Field("toolboxModel", &NPCListrikScript::toolboxModel);
  t.Default("stuckWatchdog", &NPCListrikScript::stuckWatchdog);
  t.Property("State", &NPCListrikScript::State, &NPCListrikScript::SetState);
  t.Method("SetHiredAtStart", &NPCListrikScript::SetHiredAtStart);
  t.Method("PayListrik", &NPCListrikScript::PayListrik);
  t.Method("SetToolbox", &NPCListrikScript::SetToolbox);
}
NK_REGISTER_COMPONENT(NPCListrikScript)

void NPCListrikScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  SetState(SatpamState::NotHired);
  ShowBubble(false);
}

void NPCListrikScript::SetState(SatpamState value) {
  _state = value;
  NavMeshAgent* agent = nmAgent.Get();
  Animator* a = anim.Get();
  switch (value) {
    case SatpamState::NotHired:
    case SatpamState::Unpaid:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetFloat("speed", 0), a->SetBool("fixing", false);
      break;
    case SatpamState::Idle:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetFloat("speed", 0), a->SetBool("fixing", true);
      // Reaching his post during a cut applies the cut once more.
      if (GameManager* gm = GameManager::Instance(); gm && gm->IsMatiLampu()) gm->SetIsMatiLampu(true);
      break;
    case SatpamState::WalkBack:
      if (agent) agent->SetEnabled(true), agent->speed = walkSpeed;
      if (a) a->SetFloat("speed", 0.5f), a->SetBool("fixing", false);
      break;
    case SatpamState::RunToBomber:
    case SatpamState::HitBomber:
      break;
  }
  stuckWatchdog.Reset();
}

void NPCListrikScript::Update() {
  if (_state == SatpamState::NotHired) return;
  if (_state == SatpamState::WalkBack) {
    Transform* post = idlePos.Get();
    if (!post) {
      SetState(SatpamState::Idle);
    } else {
      npc_motion::HeadFor(nmAgent.Get(), transform(), post->position(), stuckWatchdog, "his post");
      if (math::HorizontalDistance(transform()->position(), post->position()) < POST_REACHED) {
        SetState(SatpamState::Idle);
        npc_motion::GlideTo(gameObject(), post, tweenToIdlePosDur);
      }
    }
  }
  if (timerPay > 0) {
    timerPay -= Time::deltaTime();
  } else if (_state == SatpamState::Idle) {
    SetState(SatpamState::Unpaid);
    ShowBubble(true);
  }
}

void NPCListrikScript::SetHiredAtStart() {
  if (Transform* post = idlePos.Get()) transform()->SetPositionAndRotation(post->position(), post->rotation());
  SetState(SatpamState::Idle);
}

void NPCListrikScript::PayListrik(float addDurSec) {
  timerPay += addDurSec;
  if (_state == SatpamState::Unpaid) SetState(SatpamState::Idle);
  ShowBubble(false);
}

void NPCListrikScript::SetToolbox(bool isActive) {
  if (toolboxModel && toolboxModel->activeSelf() != isActive) toolboxModel->SetActive(isActive);
}

void NPCListrikScript::ShowBubble(bool shown) {
  if (canvasReactionGaji && canvasReactionGaji->activeSelf() != shown) canvasReactionGaji->SetActive(shown);
}

}  // namespace nk
