// EmakScript: the mother. Hired through her quests, by day she runs to every child that walks
// into the café and sends it home with her sandal; otherwise she rests at her post or does a
// round of her chatting spots. At night she stays at her night post. EmakAreaDetectorScript is
// the volume that tells her of the children coming in.
#pragma once
#include <vector>

#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class Animator;
class AudioClip;
class AudioSource;
class NavMeshAgent;
class NPCQuestScript;

enum class EmakState : int32_t { NotHired = 0, Idle = 1, RunToBocah = 2, HitBocah = 3, WalkBack = 4, WalkToNgobrol = 5, Ngobrol = 6 };
NK_DESCRIBE_ENUM(EmakState, NotHired, Idle, RunToBocah, HitBocah, WalkBack, WalkToNgobrol, Ngobrol)

class EmakScript : public Component {
  NK_COMPONENT(EmakScript)
 public:
  static void Reflect(TypeBuilder<EmakScript>& t);

  static constexpr float SPOT_REACHED = 0.25f;

  EmakState _state = EmakState::NotHired;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<AudioSource> sfx;
  std::vector<Ref<Transform>> targetBocah;
  Ref<Transform> idlePos;
  float tweenToIdlePosDur = 0.5f;
  float targetMinDist = 0.9f;
  Ref<Transform> nightIdlePos;
  Ref<Transform> notHiredPos;
  float walkSpeed = 1.5f;
  float runSpeed = 4;
  Ref<GameObject> hitEffect;
  Ref<Transform> hitEffectSpawnPoint;
  std::vector<Ref<AudioClip>> hitAudios;
  std::vector<Ref<Transform>> ngobrolPos;
  float diemDiIdleDur = 20;
  float ngobrolDur = 10;
  float timer = 0;
  int currNgobrolIdx = -1;
  bool isTimerOn = true;
  Ref<NPCQuestScript> questScript;
  Ref<GameObject> sendalModel;
  bool isHired = false;
  StuckWatchdog stuckWatchdog;

  EmakState State() const { return _state; }
  void SetState(EmakState value);

  void AddTarget(Transform* target);
  void RemoveTarget(Transform* target);
  // The hit animation's events: the blow, and its end.
  void HitBocah();
  void FinishHit();
  void SetHiredAtStart();
  void DayStarts();
  void NightStarts();
  void SetSendal(bool isActive);

  // The first listed child still there, or null.
  Transform* FirstBocah();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsNight() const;
  bool OnTour() const { return currNgobrolIdx >= 0; }
  void StepTimers();
  void WalkStep();
  void TurnTo(Transform* who);

  Subscription dayStart_, nightStart_;
};

class EmakAreaDetectorScript : public Component {
  NK_COMPONENT(EmakAreaDetectorScript)
 public:
  static void Reflect(TypeBuilder<EmakAreaDetectorScript>& t);

  Ref<EmakScript> emak;

  void OnTriggerEnter(Collider* other) override;
};

}  // namespace nk
