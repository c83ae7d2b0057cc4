// InternetNPCScript: the internet technician. Called through the internet window, he walks
// from his waiting place to the router at the speed paid for (or is there at once), repairs it
// for three seconds, which ends the outage, and walks back.
#pragma once
#include "characters/stuck_watchdog.h"
#include "characters/teknisi_internet_state.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class Animator;
class NavMeshAgent;

class InternetNPCScript : public Component {
  NK_COMPONENT(InternetNPCScript)
 public:
  static void Reflect(TypeBuilder<InternetNPCScript>& t);

  static constexpr float FIXING_DURATION = 3;
  static constexpr float FAST_SPEED = 3.5f;

  TeknisiInternetState _state = TeknisiInternetState::Standby;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<Transform> routerPos;
  Ref<Transform> mangkalPos;
  float targetMinDist = 0.3f;
  float tweenToPosDur = 0.4f;
  float timer = 0;
  StuckWatchdog stuckWatchdog;

  TeknisiInternetState State() const { return _state; }
  void SetState(TeknisiInternetState value);
  // Speed 0 puts him at the router, fixing.
  void CallTeknisi(float speed);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Subscription called_;
};

}  // namespace nk
