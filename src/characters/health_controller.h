// HealthController: the hit points of bombers and ghosts, their death event, and a bomber's
// ragdoll — Bullet bodies and colliders on the bones under `mesh`, held kinematic and out of
// every contact while the character lives, let loose at death with a push away from the
// player (or the camera outside the café), and removed with a puff after DeathDelay seconds.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/persistent_call.h"
#include "platform/core/routine.h"

namespace nk {

class AudioClip;
class AudioSource;
class Collider;
class Rigidbody;

class HealthController : public Component {
  NK_COMPONENT(HealthController)
 public:
  static void Reflect(TypeBuilder<HealthController>& t);

  float _health = 100;
  bool isDead = false;
  // Off: every change of Health is ignored, with no event and no sound.
  bool canTakeDmg = true;
  Ref<AudioSource> audio;
  std::vector<Ref<AudioClip>> takeDamageAudio;
  std::vector<Ref<AudioClip>> deadAudio;
  // A character with a ragdoll under `mesh`.
  bool isNPC = false;
  Ref<Transform> mesh;
  std::vector<Ref<Collider>> colliders;
  std::vector<Ref<Rigidbody>> ragdollBodies;
  UnityEvent OnDead;
  UnityEvent OnHit;
  Ref<GameObject> ragdollDisappearEffect;
  float DeathDelay = 4;
  float deadRagdollForce = 0;
  float delayParticleTweak = 0.1f;

  float Health() const { return _health; }
  // Damage: the punch takes 1 (100 with the one-punch skill), the guard's blow 100, the bomb
  // sets 0. The first value at or below 0 kills; every other change is a hit.
  void SetHealth(float value);
  void Damage(float amount) { SetHealth(_health - amount); }

  // Bones loose (true, with the death push) or held to the animation (false).
  void SetRagdoll(bool loose);
  // Removes the character after `delay` seconds, with the puff just before.
  void DestroyDelay(float delay);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CollectRagdoll();
  void PlayRandom(const std::vector<Ref<AudioClip>>& clips);
  void PushAwayFromViewer();
  Routine RemoveLater(float delay);
  bool collected_ = false;
};

}  // namespace nk
