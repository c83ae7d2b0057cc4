// SatpamScript: the guard's states, his chase and blow, his post and his pay.
#include "characters/satpam_script.h"

#include <algorithm>

#include "characters/health_controller.h"
#include "characters/npc_motion.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk {

void SatpamScript::Reflect(TypeBuilder<SatpamScript>& t) {
  t.Default("_state", &SatpamScript::_state);
  t.Default("targetBomber", &SatpamScript::targetBomber);
  t.Field("idlePos", &SatpamScript::idlePos);
  t.Field("tweenToIdlePosDur", &SatpamScript::tweenToIdlePosDur);
  t.Field("targetMinDist", &SatpamScript::targetMinDist);
  t.Field("walkSpeed", &SatpamScript::walkSpeed);
  t.Field("runSpeed", &SatpamScript::runSpeed);
  t.Field("hitEffect", &SatpamScript::hitEffect);
  t.Field("hitEffectSpawnPoint", &SatpamScript::hitEffectSpawnPoint);
  t.Default("timerPay", &SatpamScript::timerPay);
  t.Field("canvasReaction", &SatpamScript::canvasReaction);
  t.Default("isMainMenu", &SatpamScript::isMainMenu);
  t.Field("pentunganModel", &SatpamScript::pentunganModel);
  t.Default("stuckWatchdog", &SatpamScript::stuckWatchdog);
  t.Property("State", &SatpamScript::State, &SatpamScript::SetState);
  t.Method("HitBomber", &SatpamScript::HitBomber);
  t.Method("FinishHit", &SatpamScript::FinishHit);
  t.Method("PaySatpam", &SatpamScript::PaySatpam);
  t.Method("SetHiredAtStart", &SatpamScript::SetHiredAtStart);
  t.Method("SetPentungan", &SatpamScript::SetPentungan);
}
NK_REGISTER_COMPONENT(SatpamScript)

void SatpamScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  sfx = GetComponent<AudioSource>();
  if (isMainMenu) SetState(SatpamState::Idle);
  else SetState(_state);
  ShowBubble(false);
}

void SatpamScript::SetState(SatpamState value) {
  _state = value;
  NavMeshAgent* agent = nmAgent.Get();
  Animator* a = anim.Get();
  switch (value) {
    case SatpamState::RunToBomber:
      if (agent) agent->SetEnabled(true);
      if (a) a->SetFloat("speed", 1);
      break;
    case SatpamState::HitBomber:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetTrigger("hit");
      break;
    case SatpamState::WalkBack:
      if (agent) agent->SetEnabled(true);
      if (a) a->SetFloat("speed", 0.5f);
      break;
    case SatpamState::NotHired:
    case SatpamState::Idle:
    case SatpamState::Unpaid:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetFloat("speed", 0);
      break;
  }
  stuckWatchdog.Reset();
}

Transform* SatpamScript::FirstBomber() {
  // A bomber removed without dying (the scene closing) is simply gone from the list.
  std::erase_if(targetBomber, [](const Ref<Transform>& b) { return !b; });
  return targetBomber.empty() ? nullptr : targetBomber.front().Get();
}

void SatpamScript::SetTarget(Transform* target) {
  if (!target) return;
  for (const Ref<Transform>& b : targetBomber)
    if (b.Get() == target) return;
  targetBomber.emplace_back(target);
}

void SatpamScript::RemoveTarget(Transform* target) {
  std::erase_if(targetBomber, [target](const Ref<Transform>& b) { return !b || b.Get() == target; });
  if (targetBomber.empty() && _state != SatpamState::NotHired && _state != SatpamState::Unpaid)
    SetState(SatpamState::WalkBack);
}

void SatpamScript::Update() {
  if (_state == SatpamState::NotHired) return;
  // Paid or not is decided on the time left at the start of the frame.
  if (timerPay > 0) PaidStep();
  else UnpaidStep();
}

void SatpamScript::PaidStep() {
  if (!isMainMenu) timerPay -= Time::deltaTime();
  Transform* bomber = FirstBomber();
  switch (_state) {
    case SatpamState::Idle:
      if (bomber) SetState(SatpamState::RunToBomber);
      return;
    case SatpamState::RunToBomber: {
      if (!bomber) return SetState(SatpamState::WalkBack);
      if (nmAgent) nmAgent->speed = runSpeed;
      npc_motion::HeadFor(nmAgent.Get(), transform(), bomber->position(), stuckWatchdog, "the bomber");
      if (math::HorizontalDistance(transform()->position(), bomber->position()) <= targetMinDist)
        SetState(SatpamState::HitBomber);
      return;
    }
    case SatpamState::HitBomber: {
      if (!bomber) return SetState(SatpamState::WalkBack);
      Vector3 d = bomber->position() - transform()->position();
      d.y = 0;
      if (glm::length(d) > 1e-4f) transform()->SetRotation(math::LookRotation(d));
      return;
    }
    case SatpamState::WalkBack:
      if (bomber) return SetState(SatpamState::RunToBomber);
      return WalkToPost(SatpamState::Idle);
    case SatpamState::Unpaid:
    case SatpamState::NotHired:
      return;
  }
}

void SatpamScript::UnpaidStep() {
  switch (_state) {
    case SatpamState::RunToBomber:
    case SatpamState::HitBomber:
      // He gives the bomber up and walks back, whatever the blow was doing.
      SetState(SatpamState::WalkBack);
      [[fallthrough]];
    case SatpamState::WalkBack:
      WalkToPost(SatpamState::Unpaid);
      break;
    case SatpamState::Idle:
      SetState(SatpamState::Unpaid);
      break;
    case SatpamState::Unpaid:
    case SatpamState::NotHired:
      break;
  }
  ShowBubble(true);
}

void SatpamScript::WalkToPost(SatpamState arrived) {
  Transform* post = idlePos.Get();
  if (!post) return SetState(arrived);
  if (nmAgent) nmAgent->speed = walkSpeed;
  npc_motion::HeadFor(nmAgent.Get(), transform(), post->position(), stuckWatchdog, "his post");
  if (math::HorizontalDistance(transform()->position(), post->position()) >= POST_REACHED) return;
  SetState(arrived);
  npc_motion::GlideTo(gameObject(), post, tweenToIdlePosDur);
}

void SatpamScript::HitBomber() {
  // An animation that plays on after he was called off lands no blow.
  if (_state != SatpamState::HitBomber) return;
  if (GameObject* effect = hitEffect.Get()) {
    Transform* at = hitEffectSpawnPoint ? hitEffectSpawnPoint.Get() : transform();
    gameObject()->world()->Instantiate(effect, at->position(), effect->transform()->rotation());
  }
  if (Transform* bomber = FirstBomber())
    if (auto* health = bomber->GetComponent<HealthController>()) health->Damage(HIT_DAMAGE);
  if (sfx) sfx->Play();
}

void SatpamScript::FinishHit() {
  if (_state != SatpamState::HitBomber) return;
  SetState(FirstBomber() ? SatpamState::RunToBomber : SatpamState::WalkBack);
}

void SatpamScript::PaySatpam(float addDurSec) {
  timerPay += addDurSec;
  if (_state == SatpamState::Unpaid) SetState(SatpamState::Idle);
  ShowBubble(false);
}

void SatpamScript::SetHiredAtStart() {
  if (Transform* post = idlePos.Get()) transform()->SetPositionAndRotation(post->position(), post->rotation());
  SetState(SatpamState::Idle);
}

void SatpamScript::SetPentungan(bool isActive) {
  if (pentunganModel) pentunganModel->SetActive(isActive);
}

void SatpamScript::ShowBubble(bool shown) {
  if (canvasReaction && canvasReaction->activeSelf() != shown) canvasReaction->SetActive(shown);
}

}  // namespace nk
