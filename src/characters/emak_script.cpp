// The mother's states, her chase, her blow, her posts and her chatting round.
#include "characters/emak_script.h"

#include <algorithm>

#include "characters/bocah_npc_script.h"
#include "characters/npc_motion.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "quests/npc_quest_script.h"

namespace nk {

void EmakScript::Reflect(TypeBuilder<EmakScript>& t) {
  t.Default("_state", &EmakScript::_state);
  t.Default("targetBocah", &EmakScript::targetBocah);
  t.Field("idlePos", &EmakScript::idlePos);
  t.Field("tweenToIdlePosDur", &EmakScript::tweenToIdlePosDur);
  t.Field("targetMinDist", &EmakScript::targetMinDist);
  t.Field("nightIdlePos", &EmakScript::nightIdlePos);
  t.Field("notHiredPos", &EmakScript::notHiredPos);
  t.Field("walkSpeed", &EmakScript::walkSpeed);
  t.Field("runSpeed", &EmakScript::runSpeed);
  t.Field("hitEffect", &EmakScript::hitEffect);
  t.Field("hitEffectSpawnPoint", &EmakScript::hitEffectSpawnPoint);
  t.Field("hitAudios", &EmakScript::hitAudios);
  t.Field("ngobrolPos", &EmakScript::ngobrolPos);
  t.Field("diemDiIdleDur", &EmakScript::diemDiIdleDur);
  t.Field("ngobrolDur", &EmakScript::ngobrolDur);
  t.Default("timer", &EmakScript::timer);
  t.Default("currNgobrolIdx", &EmakScript::currNgobrolIdx);
  t.Default("isTimerOn", &EmakScript::isTimerOn);
  t.Field("questScript", &EmakScript::questScript);
  t.Field("sendalModel", &EmakScript::sendalModel);
  t.Default("isHired", &EmakScript::isHired);
  t.Default("stuckWatchdog", &EmakScript::stuckWatchdog);
  t.Property("State", &EmakScript::State, &EmakScript::SetState);
  t.Method("HitBocah", &EmakScript::HitBocah);
  t.Method("FinishHit", &EmakScript::FinishHit);
  t.Method("SetHiredAtStart", &EmakScript::SetHiredAtStart);
  t.Method("DayStarts", &EmakScript::DayStarts);
  t.Method("NightStarts", &EmakScript::NightStarts);
  t.Method("SetSendal", &EmakScript::SetSendal);
}
NK_REGISTER_COMPONENT(EmakScript)

void EmakScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  sfx = GetComponent<AudioSource>();
}

bool EmakScript::IsNight() const {
  GameManager* gm = GameManager::Instance();
  DayNightManager* clock = gm ? gm->dayNightManager.Get() : nullptr;
  return clock && clock->IsNight();
}

void EmakScript::Start() {
  GameManager* gm = GameManager::Instance();
  if (DayNightManager* clock = gm ? gm->dayNightManager.Get() : nullptr) {
    Ref<EmakScript> self(this);
    dayStart_ = Subscription(clock->dayStartEvent.listeners(), [self] {
      if (self) self->DayStarts();
    });
    nightStart_ = Subscription(clock->nightStartEvent.listeners(), [self] {
      if (self) self->NightStarts();
    });
  }
  if (IsNight()) return NightStarts();
  DayStarts();
}

void EmakScript::DayStarts() {
  isTimerOn = false;
  timer = 0;
  currNgobrolIdx = -1;
  SetState(EmakState::WalkBack);
}

void EmakScript::NightStarts() {
  targetBocah.clear();
  SetState(EmakState::WalkBack);
}

void EmakScript::SetState(EmakState value) {
  _state = value;
  NavMeshAgent* agent = nmAgent.Get();
  Animator* a = anim.Get();
  switch (value) {
    case EmakState::NotHired:
    case EmakState::Idle:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetFloat("speed", 0), a->SetBool("ngobrol", false);
      isTimerOn = true;
      break;
    case EmakState::RunToBocah:
      if (agent) agent->SetEnabled(true), agent->speed = runSpeed;
      if (a) a->SetFloat("speed", 1), a->SetBool("ngobrol", false);
      break;
    case EmakState::HitBocah:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetBool("ngobrol", false), a->SetTrigger("hit");
      break;
    case EmakState::WalkBack:
    case EmakState::WalkToNgobrol:
      if (agent) agent->SetEnabled(true), agent->speed = walkSpeed;
      if (a) a->SetFloat("speed", 0.5f), a->SetBool("ngobrol", false);
      break;
    case EmakState::Ngobrol:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetBool("ngobrol", true);
      isTimerOn = true;
      break;
  }
  stuckWatchdog.Reset();
}

Transform* EmakScript::FirstBocah() {
  // A child gone without being hit (the scene closing) is simply off the list.
  std::erase_if(targetBocah, [](const Ref<Transform>& b) { return !b; });
  return targetBocah.empty() ? nullptr : targetBocah.front().Get();
}

void EmakScript::AddTarget(Transform* target) {
  if (!target) return;
  for (const Ref<Transform>& b : targetBocah)
    if (b.Get() == target) return;
  targetBocah.emplace_back(target);
}

void EmakScript::RemoveTarget(Transform* target) {
  std::erase_if(targetBocah, [target](const Ref<Transform>& b) { return !b || b.Get() == target; });
  if (targetBocah.empty() && _state != EmakState::NotHired) SetState(EmakState::WalkBack);
}

void EmakScript::StepTimers() {
  if (IsNight() || !isTimerOn) return;
  timer += Time::deltaTime();
  if (!OnTour()) {
    if (timer < diemDiIdleDur) return;
    isTimerOn = false;
    timer = 0;
    currNgobrolIdx = 0;
    if (_state == EmakState::Idle) SetState(EmakState::WalkToNgobrol);
    return;
  }
  if (timer < ngobrolDur) return;
  ++currNgobrolIdx;
  if (currNgobrolIdx >= static_cast<int>(ngobrolPos.size())) currNgobrolIdx = -1;
  timer = 0;
  isTimerOn = false;
  if (_state == EmakState::Ngobrol) SetState(OnTour() ? EmakState::WalkToNgobrol : EmakState::WalkBack);
}

void EmakScript::Update() {
  if (_state == EmakState::NotHired) return;
  StepTimers();
  Transform* bocah = FirstBocah();
  switch (_state) {
    case EmakState::Idle:
    case EmakState::Ngobrol:
      if (bocah) SetState(EmakState::RunToBocah);
      return;
    case EmakState::RunToBocah:
      if (!bocah) return SetState(OnTour() ? EmakState::WalkToNgobrol : EmakState::WalkBack);
      if (nmAgent) nmAgent->speed = runSpeed;
      npc_motion::HeadFor(nmAgent.Get(), transform(), bocah->position(), stuckWatchdog, "the child");
      if (math::HorizontalDistance(transform()->position(), bocah->position()) < targetMinDist)
        SetState(EmakState::HitBocah);
      return;
    case EmakState::HitBocah:
      if (!bocah) return SetState(OnTour() ? EmakState::WalkToNgobrol : EmakState::WalkBack);
      return TurnTo(bocah);
    case EmakState::WalkBack:
    case EmakState::WalkToNgobrol:
      if (isHired && bocah) return SetState(EmakState::RunToBocah);
      return WalkStep();
    case EmakState::NotHired:
      return;
  }
}

void EmakScript::TurnTo(Transform* who) {
  Vector3 d = who->position() - transform()->position();
  d.y = 0;
  if (glm::length(d) > 1e-4f) transform()->SetRotation(math::LookRotation(d));
}

void EmakScript::WalkStep() {
  const bool night = IsNight();
  const bool touring = !night && OnTour() && currNgobrolIdx < static_cast<int>(ngobrolPos.size());
  Transform* spot = night ? nightIdlePos.Get()
                    : touring ? ngobrolPos[static_cast<size_t>(currNgobrolIdx)].Get()
                    : isHired ? idlePos.Get()
                              : notHiredPos.Get();
  const EmakState arrived = touring ? EmakState::Ngobrol : isHired ? EmakState::Idle : EmakState::NotHired;
  if (!spot) return SetState(arrived);
  if (nmAgent) nmAgent->speed = walkSpeed;
  npc_motion::HeadFor(nmAgent.Get(), transform(), spot->position(), stuckWatchdog, "her spot");
  if (math::HorizontalDistance(transform()->position(), spot->position()) >= SPOT_REACHED) return;
  SetState(arrived);
  npc_motion::GlideTo(gameObject(), spot, tweenToIdlePosDur);
}

void EmakScript::HitBocah() {
  // An animation that plays on after she was called off lands no blow.
  if (_state != EmakState::HitBocah) return;
  if (GameObject* effect = hitEffect.Get()) {
    Transform* at = hitEffectSpawnPoint ? hitEffectSpawnPoint.Get() : transform();
    gameObject()->world()->Instantiate(effect, at->position(), effect->transform()->rotation());
  }
  if (Transform* bocah = FirstBocah())
    if (auto* child = bocah->GetComponent<BocahNPCScript>()) child->BocahDipukulKabur();
  if (sfx && !hitAudios.empty()) {
    const Ref<AudioClip>& clip = hitAudios[Random::Stream("customers").Range(0, static_cast<int>(hitAudios.size()))];
    if (clip) sfx->PlayOneShot(clip.Get());
  }
}

void EmakScript::FinishHit() {
  if (_state != EmakState::HitBocah) return;
  SetState(FirstBocah() ? EmakState::RunToBocah : EmakState::WalkBack);
}

void EmakScript::SetHiredAtStart() {
  Transform* post = IsNight() ? nightIdlePos.Get() : idlePos.Get();
  if (post) transform()->SetPositionAndRotation(post->position(), post->rotation());
  SetState(EmakState::Idle);
  isHired = true;
}

void EmakScript::SetSendal(bool isActive) {
  if (sendalModel && sendalModel->activeSelf() != isActive) sendalModel->SetActive(isActive);
}

// ---------------------------------------------------------------- her area

void EmakAreaDetectorScript::Reflect(TypeBuilder<EmakAreaDetectorScript>& t) {
  t.Field("emak", &EmakAreaDetectorScript::emak);
}
NK_REGISTER_COMPONENT(EmakAreaDetectorScript)

void EmakAreaDetectorScript::OnTriggerEnter(Collider* other) {
  EmakScript* mother = emak.Get();
  if (!mother || !other) return;
  GameObject* go = other->gameObject();
  auto* child = go->GetComponent<BocahNPCScript>();
  if (!child) child = go->GetComponentInParent<BocahNPCScript>();
  if (!child || !child->gameObject()->CompareTag("Bocah")) return;
  GameManager* gm = GameManager::Instance();
  DayNightManager* clock = gm ? gm->dayNightManager.Get() : nullptr;
  if (clock && clock->IsNight()) return;
  if (child->state == CustomerState::Exit) return;
  mother->AddTarget(child->transform());
}

}  // namespace nk
