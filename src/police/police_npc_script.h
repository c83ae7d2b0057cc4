// PoliceNPCScript: the officer who comes for his share. Shown at his start, he walks to the
// arrest spot, says what he takes off the player's money and, after a while, has him jailed.
#pragma once
#include "characters/satpam_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class AudioSource;
class NavMeshAgent;
class LanguageText;

class PoliceNPCScript : public Component {
  NK_COMPONENT(PoliceNPCScript)
 public:
  static constexpr float ARRIVED_DISTANCE = 0.25f;

  SatpamState _state = SatpamState::Idle;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<AudioSource> sfx;
  Ref<Transform> idlePos;
  float tweenToIdlePosDur = 0.5f;
  float walkSpeed = 1.6f;
  Ref<GameObject> dialogueCanvas;
  Ref<LanguageText> dialogueText;
  float popUpDur = 5;
  StuckWatchdog stuckWatchdog;

  SatpamState State() const { return _state; }
  void SetState(SatpamState value);
  void SetTarget(Transform* target);

  void Awake() override;
  void Update() override;
  static void Reflect(TypeBuilder<PoliceNPCScript>& t);
};

}  // namespace nk
