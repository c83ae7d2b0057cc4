// NPCMayorScript: the mayor (and later the story's police officer): walks to where the story
// sends him and says his line in a speech bubble.
#pragma once
#include <string>
#include <vector>

#include "characters/satpam_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class AudioSource;
class LanguageText;
class NavMeshAgent;
class NPCQuestScript;

class NPCMayorScript : public Component {
  NK_COMPONENT(NPCMayorScript)
 public:
  static void Reflect(TypeBuilder<NPCMayorScript>& t);

  static constexpr float TARGET_REACHED = 0.25f;

  SatpamState _state = SatpamState::Idle;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<AudioSource> sfx;
  Ref<Transform> idlePos;
  float tweenToIdlePosDur = 0.5f;
  Ref<NPCQuestScript> questScript;
  Ref<GameObject> dialogueCanvas;
  Ref<LanguageText> dialogueText;
  bool reactivateInteractionTrigger = false;
  StuckWatchdog stuckWatchdog;

  SatpamState State() const { return _state; }
  void SetState(SatpamState value);
  // `text` is English then Indonesian; empty says nothing.
  void MoveToTarget(Transform* target, const std::vector<std::string>& text, float textDur,
                    bool reactivateTrigger);
  void SetDialogueText(const std::vector<std::string>& dialogues);

  void Awake() override;
  void Update() override;

 private:
  void ShowGiver(bool shown);
};

}  // namespace nk
