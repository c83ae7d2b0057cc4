// SatpamScript: the hired security guard. From his post he runs to every bomber that enters
// his area and knocks him down with one blow of his baton, for as long as his salary is paid;
// unpaid he walks back to his post and waits there with a bubble asking for his pay. The main
// menu's demo guard never runs out of pay.
#pragma once
#include <vector>

#include "characters/satpam_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class AudioSource;
class NavMeshAgent;

class SatpamScript : public Component {
  NK_COMPONENT(SatpamScript)
 public:
  static void Reflect(TypeBuilder<SatpamScript>& t);

  // Damage of one blow.
  static constexpr float HIT_DAMAGE = 100;
  // Horizontal distance from his post at which he stands on it.
  static constexpr float POST_REACHED = 0.25f;

  SatpamState _state = SatpamState::NotHired;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<AudioSource> sfx;
  // Bombers to fight, in order of arrival.
  std::vector<Ref<Transform>> targetBomber;
  Ref<Transform> idlePos;
  float tweenToIdlePosDur = 0.5f;
  float targetMinDist = 1.2f;
  float walkSpeed = 1.6f;
  float runSpeed = 4;
  Ref<GameObject> hitEffect;
  Ref<Transform> hitEffectSpawnPoint;
  float timerPay = 0;
  Ref<GameObject> canvasReaction;
  bool isMainMenu = false;
  Ref<GameObject> pentunganModel;
  StuckWatchdog stuckWatchdog;

  SatpamState State() const { return _state; }
  void SetState(SatpamState value);

  void SetTarget(Transform* target);
  void RemoveTarget(Transform* target);
  // The hit animation's events: the blow, and its end.
  void HitBomber();
  void FinishHit();
  void PaySatpam(float addDurSec);
  void SetHiredAtStart();
  void SetPentungan(bool isActive);

  bool IsHired() const { return _state != SatpamState::NotHired; }
  bool IsPaid() const { return timerPay > 0; }
  // The first listed bomber still there, or null.
  Transform* FirstBomber();

  void Awake() override;
  void Update() override;

 private:
  void PaidStep();
  void UnpaidStep();
  // Walks to his post; on arrival takes `arrived` and glides onto it.
  void WalkToPost(SatpamState arrived);
  void ShowBubble(bool shown);
};

}  // namespace nk
