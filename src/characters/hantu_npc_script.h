// HantuNPCScript: the ghost of an open night. It walks to its haunting spot in the café; when
// it arrives every customer and child runs away and every set is freed. It lingers a while and
// vanishes, unless the player punches it away first.
#pragma once
#include "characters/customer_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"

namespace nk {

class Animator;
class AudioSource;
class HealthController;
class NavMeshAgent;

class HantuNPCScript : public Component {
  NK_COMPONENT(HantuNPCScript)
 public:
  static void Reflect(TypeBuilder<HantuNPCScript>& t);

  // WalkToPC: on its way; OnPC: haunting.
  CustomerState state = CustomerState::WalkToPC;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<HealthController> hc;
  Ref<AudioSource> audio;
  Ref<Transform> hantuTarget;
  float targetMinDist = 0.5f;
  float tweenToPosDur = 0.6f;
  float timer = 0;
  Ref<GameObject> disappearEffect;
  StuckWatchdog stuckWatchdog;

  void SetTarget(Transform* target) { hantuTarget = target; }
  // Its health controller's OnDead: gone at once.
  void Dead();
  bool IsDead() const;

  void Awake() override;
  void Update() override;

 private:
  void Arrive(Transform* spot);
  void Vanish();
};

}  // namespace nk
