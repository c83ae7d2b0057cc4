// BomberNPCScript: a bomber sent into the café (or the main menu's show). He walks to his bomb
// spot, lights the fuse there and, unless he is beaten down first, blows up: every body within
// the radius gets the blast's impulse, so parts scatter and chairs are kicked.
#pragma once
#include "characters/customer_state.h"
#include "characters/stuck_watchdog.h"
#include "platform/core/component.h"
#include "platform/core/persistent_call.h"

namespace nk {

class Animator;
class AudioSource;
class HealthController;
class NavMeshAgent;

class BomberNPCScript : public Component {
  NK_COMPONENT(BomberNPCScript)
 public:
  static void Reflect(TypeBuilder<BomberNPCScript>& t);

  // Stays WalkToPC; any other value freezes him.
  CustomerState state = CustomerState::WalkToPC;
  Ref<NavMeshAgent> nmAgent;
  Ref<Animator> anim;
  Ref<HealthController> hc;
  Ref<AudioSource> audio;
  Ref<Transform> bomberTarget;
  float timeToExplode = 5;
  float distToExplode = 0.6f;
  float explosionRadius = 4;
  float explosionForce = 10;
  float explosionUpwardsForce = 1;
  bool isExploding = false;
  Ref<GameObject> fireEffect;
  Ref<GameObject> explosionEffect;
  // The bomb he carries, gone with the blast (may be absent).
  Ref<GameObject> bombModel;
  bool diedOfExploding = false;
  UnityEvent OnExplode;
  float deadRagdollForce = 0;
  float timer = 0;
  StuckWatchdog stuckWatchdog;

  void SetTarget(Transform* target) { bomberTarget = target; }
  // His health controller's OnDead.
  void Dead();
  // The blast, now (the fuse's end calls it).
  void Explode();
  bool IsDead() const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void LightFuse();
};

}  // namespace nk
