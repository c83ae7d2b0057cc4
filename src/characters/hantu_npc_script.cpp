// HantuNPCScript: the walk to the haunting spot, the scare, the linger and the vanishing.
#include "characters/hantu_npc_script.h"

#include "characters/health_controller.h"
#include "characters/npc_manager.h"
#include "characters/npc_motion.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk {

void HantuNPCScript::Reflect(TypeBuilder<HantuNPCScript>& t) {
  t.Default("state", &HantuNPCScript::state);
  t.Default("hantuTarget", &HantuNPCScript::hantuTarget);
  t.Field("targetMinDist", &HantuNPCScript::targetMinDist);
  t.Field("tweenToPosDur", &HantuNPCScript::tweenToPosDur);
  t.Default("timer", &HantuNPCScript::timer);
  t.Field("disappearEffect", &HantuNPCScript::disappearEffect);
  t.Default("stuckWatchdog", &HantuNPCScript::stuckWatchdog);
  t.Method("Dead", &HantuNPCScript::Dead);
  t.Method("SetTarget", &HantuNPCScript::SetTarget);
  t.ReadOnly("IsDead", &HantuNPCScript::IsDead);
}
NK_REGISTER_COMPONENT(HantuNPCScript)

void HantuNPCScript::Awake() {
  state = CustomerState::WalkToPC;
  nmAgent = GetComponent<NavMeshAgent>();
  if (nmAgent) nmAgent->avoidancePriority = Random::Stream("night").Range(0, 100);
  anim = GetComponent<Animator>();
  hc = GetComponent<HealthController>();
  audio = GetComponent<AudioSource>();
  if (HealthController* h = hc.Get()) {
    Ref<HantuNPCScript> self(this);
    h->OnDead.AddListener([self] {
      if (self) self->Dead();
    });
  }
}

bool HantuNPCScript::IsDead() const { return hc && hc->isDead; }

void HantuNPCScript::Update() {
  if (IsDead()) return;
  npc_motion::FeedMoving(anim.Get(), nmAgent.Get());
  if (state == CustomerState::WalkToPC) {
    Transform* spot = hantuTarget.Get();
    if (!spot) return;
    npc_motion::HeadFor(nmAgent.Get(), transform(), spot->position(), stuckWatchdog, "its haunting spot");
    if (math::HorizontalDistance(transform()->position(), spot->position()) <= targetMinDist) Arrive(spot);
    return;
  }
  if (state != CustomerState::OnPC) return;
  timer += Time::deltaTime();
  GameManager* gm = GameManager::Instance();
  NPCManager* night = gm ? gm->npcManager.Get() : nullptr;
  const float linger = night ? night->hantuIdleDur : 0;
  if (timer >= linger) Vanish();
}

void HantuNPCScript::Arrive(Transform* spot) {
  if (nmAgent) nmAgent->SetEnabled(false);
  state = CustomerState::OnPC;
  npc_motion::GlideTo(gameObject(), spot, tweenToPosDur);
  if (audio) audio->Play();
  if (GameManager* gm = GameManager::Instance()) gm->AdaHantu();
}

void HantuNPCScript::Vanish() {
  if (GameObject* puff = disappearEffect.Get()) {
    Vector3 at = transform()->position();
    at.y = 1;
    gameObject()->world()->Instantiate(puff, at, puff->transform()->rotation());
  }
  Destroy(gameObject());
}

void HantuNPCScript::Dead() {
  if (nmAgent) nmAgent->SetEnabled(false);
  if (anim) anim->SetEnabled(false);
  Vanish();
}

}  // namespace nk
