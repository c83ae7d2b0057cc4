// The arresting officer: his walk to the arrest spot, his words and the fine.
#include "police/police_npc_script.h"

#include "characters/npc_motion.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/nav/nav_mesh_agent.h"
#include "police/police_system_manager.h"
#include "ui/language_text.h"

namespace nk {

void PoliceNPCScript::Reflect(TypeBuilder<PoliceNPCScript>& t) {
  t.Default("_state", &PoliceNPCScript::_state);
  t.Default("idlePos", &PoliceNPCScript::idlePos);
  t.Default("tweenToIdlePosDur", &PoliceNPCScript::tweenToIdlePosDur);
  t.Default("walkSpeed", &PoliceNPCScript::walkSpeed);
  t.Field("dialogueCanvas", &PoliceNPCScript::dialogueCanvas);
  t.Field("dialogueText", &PoliceNPCScript::dialogueText);
  t.Default("popUpDur", &PoliceNPCScript::popUpDur);
  t.Default("stuckWatchdog", &PoliceNPCScript::stuckWatchdog);
  t.Property("State", &PoliceNPCScript::State, &PoliceNPCScript::SetState);
}

void PoliceNPCScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  sfx = GetComponent<AudioSource>();
  SetState(_state);
  if (dialogueCanvas) dialogueCanvas->SetActive(false);
}

void PoliceNPCScript::SetState(SatpamState value) {
  _state = value;
  NavMeshAgent* agent = nmAgent.Get();
  Animator* a = anim.Get();
  if (value == SatpamState::WalkBack) {
    if (agent) agent->SetEnabled(true);
    if (a) a->SetFloat("speed", 1);
  } else if (value == SatpamState::Idle) {
    if (agent) agent->SetEnabled(false);
    if (a) a->SetFloat("speed", 0);
  }
  stuckWatchdog.Reset();
}

void PoliceNPCScript::SetTarget(Transform* target) {
  idlePos = target;
  SetState(SatpamState::WalkBack);
  if (dialogueCanvas) dialogueCanvas->SetActive(false);
}

void PoliceNPCScript::Update() {
  if (_state != SatpamState::WalkBack) return;
  Transform* goal = idlePos.Get();
  if (!goal) return SetState(SatpamState::Idle);
  if (nmAgent) nmAgent->speed = walkSpeed;
  npc_motion::HeadFor(nmAgent.Get(), transform(), goal->position(), stuckWatchdog, "the arrest");
  if (math::HorizontalDistance(transform()->position(), goal->position()) >= ARRIVED_DISTANCE) return;
  SetState(SatpamState::Idle);
  npc_motion::GlideTo(gameObject(), goal, tweenToIdlePosDur);
  GameManager* gm = GameManager::Instance();
  PoliceSystemManager* manager = gm ? gm->policeManager.Get() : nullptr;
  const float fine = manager ? manager->GetFine() : 0;
  if (dialogueText) {
    const std::string amount = TextFormat::CurrencyDigit(fine);
    dialogueText->stringText = {"I'll take Lp" + amount + " off your money", "Duit lu gw ambil Lp" + amount};
    dialogueText->UpdateCurrentLanguage();
  }
  if (dialogueCanvas) dialogueCanvas->SetActive(true);
  if (manager) manager->OnPoliceArrived();
}

NK_REGISTER_COMPONENT(PoliceNPCScript)

}  // namespace nk
