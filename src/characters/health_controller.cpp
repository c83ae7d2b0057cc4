// HealthController: damage, death, the ragdoll switch and the delayed removal.
#include "characters/health_controller.h"

#include <algorithm>

#include "characters/character_pose.h"
#include "core/game_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "player/player_script.h"

namespace nk {

void HealthController::Reflect(TypeBuilder<HealthController>& t) {
  t.Default("_health", &HealthController::_health);
  t.Default("isDead", &HealthController::isDead);
  t.Default("canTakeDmg", &HealthController::canTakeDmg);
  t.Default("takeDamageAudio", &HealthController::takeDamageAudio);
  t.Default("deadAudio", &HealthController::deadAudio);
  t.Default("isNPC", &HealthController::isNPC);
  t.Default("mesh", &HealthController::mesh);
  t.Default("OnDead", &HealthController::OnDead);
  t.Default("OnHit", &HealthController::OnHit);
  t.Default("ragdollDisappearEffect", &HealthController::ragdollDisappearEffect);
  t.Default("DeathDelay", &HealthController::DeathDelay);
  t.Default("deadRagdollForce", &HealthController::deadRagdollForce);
  t.Default("delayParticleTweak", &HealthController::delayParticleTweak);
  t.Property("Health", &HealthController::Health, &HealthController::SetHealth);
  t.Method("Damage", &HealthController::Damage);
}
NK_REGISTER_COMPONENT(HealthController)

void HealthController::Awake() { audio = GetComponent<AudioSource>(); }

void HealthController::Start() {
  if (!audio) audio = GetComponent<AudioSource>();
  if (isNPC) {
    CollectRagdoll();
    SetRagdoll(false);
  }
}

void HealthController::CollectRagdoll() {
  if (collected_) return;
  collected_ = true;
  colliders.clear();
  ragdollBodies.clear();
  if (!mesh) return;
  for (Collider* c : mesh->gameObject()->GetComponentsInChildren<Collider>(true)) colliders.emplace_back(c);
  for (Rigidbody* rb : mesh->gameObject()->GetComponentsInChildren<Rigidbody>(true)) ragdollBodies.emplace_back(rb);
}

void HealthController::SetRagdoll(bool loose) {
  CollectRagdoll();
  for (const Ref<Collider>& c : colliders)
    if (c) c->SetEnabled(loose);
  for (const Ref<Rigidbody>& rb : ragdollBodies) {
    if (!rb) continue;
    rb->isKinematic = !loose;
    rb->detectCollisions = loose;
    rb->SetVelocity({0, 0, 0});
    rb->SetAngularVelocity({0, 0, 0});
  }
  if (!loose) return;
  // The bones take over from the pose, and the standing capsule is gone with the standing man.
  if (auto* pose = GetComponent<CharacterPose>()) pose->SetEnabled(false);
  for (Collider* own : gameObject()->GetComponents<Collider>()) own->SetEnabled(false);
  PushAwayFromViewer();
}

void HealthController::PushAwayFromViewer() {
  Rigidbody* first = nullptr;
  for (const Ref<Rigidbody>& rb : ragdollBodies)
    if (rb && !first) first = rb.Get();
  // The character's own kinematic body (what sets off trigger areas while it walks) is no bone.
  if (!first)
    for (Rigidbody* rb : gameObject()->GetComponentsInChildren<Rigidbody>())
      if (!rb->isKinematic && !first) first = rb;
  if (!first || deadRagdollForce == 0) return;
  Vector3 from{0, 0, 0};
  bool found = false;
  GameManager* gm = GameManager::Instance();
  if (PlayerScript* player = gm ? gm->playerScript.Get() : nullptr) {
    from = player->transform()->position();
    found = true;
  } else if (Camera* cam = Camera::main()) {
    from = cam->transform()->position();
    found = true;
  }
  Vector3 dir = found ? transform()->position() - from : -transform()->forward();
  dir.y = 0;
  const float len = glm::length(dir);
  // Straight above the body there is no away: he falls backwards.
  dir = len > 1e-4f ? dir / len : -transform()->forward();
  first->AddForce(dir * deadRagdollForce, ForceMode::Impulse);
}

void HealthController::SetHealth(float value) {
  if (!canTakeDmg) return;
  _health = value;
  if (value <= 0 && !isDead) {
    isDead = true;
    OnDead.Invoke();
    DestroyDelay(DeathDelay);
    if (isNPC) SetRagdoll(true);
  } else {
    // Also a blow on a body that is already down.
    OnHit.Invoke();
  }
  PlayRandom(isDead ? deadAudio : takeDamageAudio);
}

void HealthController::PlayRandom(const std::vector<Ref<AudioClip>>& clips) {
  if (clips.empty()) return;
  if (!audio) audio = GetComponent<AudioSource>();
  const Ref<AudioClip>& clip = clips[Random::Stream("health").Range(0, static_cast<int>(clips.size()))];
  if (audio && clip) audio->PlayOneShot(clip.Get());
}

void HealthController::DestroyDelay(float delay) { StartCoroutine(RemoveLater(delay)); }

Routine HealthController::RemoveLater(float delay) {
  const float tweak = std::max(0.0f, std::min(delayParticleTweak, delay));
  co_await WaitSeconds(delay - tweak);
  if (GameObject* puff = ragdollDisappearEffect.Get()) {
    Vector3 at = transform()->position();
    for (const Ref<Collider>& c : colliders)
      if (c) {
        at = c->transform()->position();
        break;
      }
    gameObject()->world()->Instantiate(puff, at, puff->transform()->rotation());
  }
  co_await WaitSeconds(tweak);
  Destroy(gameObject());
}

void HealthController::OnDestroy() {
  if (World* w = gameObject()->world()) w->tweens().Cancel(gameObject());
}

}  // namespace nk
