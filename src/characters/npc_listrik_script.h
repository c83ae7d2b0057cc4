// NPCListrikScript: the hired electrician. He stands at his post by the electricity box and,
// for as long as his salary is paid, no power cut starts; unpaid he waits with a bubble asking
// for his pay.
#pragma once
#include "characters/satpam_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class NavMeshAgent;

class NPCListrikScript : public Component {
  NK_COMPONENT(NPCListrikScript)
 public:
  static void Reflect(TypeBuilder<NPCListrikScript>& t);

  static constexpr float POST_REACHED = 0.25f;

  SatpamState _state = SatpamState::NotHired;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<Transform> idlePos;
  float tweenToIdlePosDur = 0.5f;
  float walkSpeed = 1.6f;
  float timerPay = 0;
  Ref<GameObject> canvasReactionGaji;
  Ref<GameObject> toolboxModel;
  StuckWatchdog stuckWatchdog;

  SatpamState State() const { return _state; }
  void SetState(SatpamState value);
  bool IsHired() const { return _state != SatpamState::NotHired; }
  // Hired with paid time left: no power cut starts.
  bool PreventsPowerCuts() const { return IsHired() && timerPay > 0; }

  void SetHiredAtStart();
  void PayListrik(float addDurSec);
  void SetToolbox(bool isActive);

  void Awake() override;
  void Update() override;

 private:
  void ShowBubble(bool shown);
};

}  // namespace nk
