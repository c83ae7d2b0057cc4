// NPCTuyulScript: the money-stealing sprite of an open night. It walks to its stealing spot,
// takes a share of the money and runs out; punched, it flees at once and gives back what it
// has taken.
#pragma once
#include "characters/stuck_watchdog.h"
#include "characters/teknisi_internet_state.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class AudioSource;
class NavMeshAgent;

class NPCTuyulScript : public Component {
  NK_COMPONENT(NPCTuyulScript)
 public:
  static void Reflect(TypeBuilder<NPCTuyulScript>& t);

  // Standby idle, WalkToRouter to the stealing spot, Fixing stealing, Exit fleeing.
  TeknisiInternetState _state = TeknisiInternetState::Standby;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<AudioSource> sfx;
  Ref<Transform> nyolongPos;
  float targetMinDist = 0.5f;
  float tweenToPosDur = 0.3f;
  Ref<Transform> exitPos;
  float exitSpeed = 5;
  float timer = 0;
  float moneyDicolong = 0;
  bool hasHit = false;
  // The bag of money it runs off with, shown once it has stolen (may be absent).
  Ref<GameObject> lootModel;
  StuckWatchdog stuckWatchdog;

  TeknisiInternetState State() const { return _state; }
  void SetState(TeknisiInternetState value);
  void SetTarget(Transform* target, Transform* exitTarget);
  // The player's punch.
  void Hit();

  void Awake() override;
  void Update() override;

 private:
  void Steal();
};

}  // namespace nk
