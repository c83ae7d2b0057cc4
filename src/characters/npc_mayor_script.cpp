// The mayor's walk and his speech bubble.
#include "characters/npc_mayor_script.h"

#include "characters/npc_motion.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "quests/npc_quest_script.h"
#include "ui/language_text.h"

namespace nk {

void NPCMayorScript::Reflect(TypeBuilder<NPCMayorScript>& t) {
  t.Default("_state", &NPCMayorScript::_state);
  t.Field("idlePos", &NPCMayorScript::idlePos);
  t.Field("tweenToIdlePosDur", &NPCMayorScript::tweenToIdlePosDur);
  t.Field("questScript", &NPCMayorScript::questScript);
  t.Field("dialogueCanvas", &NPCMayorScript::dialogueCanvas);
  t.Field("dialogueText", &NPCMayorScript::dialogueText);
  t.Default("reactivateInteractionTrigger", &NPCMayorScript::reactivateInteractionTrigger);
  t.Default("stuckWatchdog", &NPCMayorScript::stuckWatchdog);
  t.Property("State", &NPCMayorScript::State, &NPCMayorScript::SetState);
}
NK_REGISTER_COMPONENT(NPCMayorScript)

void NPCMayorScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  sfx = GetComponent<AudioSource>();
}

void NPCMayorScript::SetState(SatpamState value) {
  _state = value;
  if (value == SatpamState::WalkBack) {
    if (nmAgent) nmAgent->SetEnabled(true);
    if (anim) anim->SetFloat("speed", 0.5f);
  } else if (value == SatpamState::Idle) {
    if (nmAgent) nmAgent->SetEnabled(false);
    if (anim) anim->SetFloat("speed", 0);
  }
  stuckWatchdog.Reset();
}

void NPCMayorScript::ShowGiver(bool shown) {
  NPCQuestScript* giver = questScript.Get();
  if (!giver) return;
  giver->SetQuestCanvas(shown);
  if (GameObject* point = giver->interactionTrigger.Get()) point->SetActive(shown);
}

void NPCMayorScript::MoveToTarget(Transform* target, const std::vector<std::string>& text, float textDur,
                                  bool reactivateTrigger) {
  idlePos = target;
  SetState(SatpamState::WalkBack);
  ShowGiver(false);
  if (NPCQuestScript* giver = questScript.Get())
    if (GameObject* point = giver->interactionTrigger.Get())
      if (auto* talk = point->GetComponent<OnTriggerEnterNPCQuest>()) talk->Disable();
  reactivateInteractionTrigger = reactivateTrigger;
  if (text.empty()) return;
  SetDialogueText(text);
  if (!dialogueCanvas) return;
  dialogueCanvas->SetActive(true);
  Ref<GameObject> bubble = dialogueCanvas;
  gameObject()->world()->tweens().DelayedCall(gameObject(), textDur, [bubble] {
    if (bubble) bubble->SetActive(false);
  });
}

void NPCMayorScript::SetDialogueText(const std::vector<std::string>& dialogues) {
  LanguageText* t = dialogueText.Get();
  if (!t) return;
  t->stringText = dialogues;
  t->UpdateCurrentLanguage();
}

void NPCMayorScript::Update() {
  if (_state != SatpamState::WalkBack) return;
  Transform* target = idlePos.Get();
  if (!target) return SetState(SatpamState::Idle);
  npc_motion::HeadFor(nmAgent.Get(), transform(), target->position(), stuckWatchdog, "where he was sent");
  if (math::HorizontalDistance(transform()->position(), target->position()) >= TARGET_REACHED) return;
  SetState(SatpamState::Idle);
  npc_motion::GlideTo(gameObject(), target, tweenToIdlePosDur);
  if (reactivateInteractionTrigger) ShowGiver(true);
}

}  // namespace nk
