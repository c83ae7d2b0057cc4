// The technician's call, walk, repair and way back.
#include "characters/internet_npc_script.h"

#include "audio/audio_manager.h"
#include "characters/npc_motion.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "staff/internet_manager.h"

namespace nk {

void InternetNPCScript::Reflect(TypeBuilder<InternetNPCScript>& t) {
  t.Default("_state", &InternetNPCScript::_state);
  t.Field("routerPos", &InternetNPCScript::routerPos);
  t.Field("mangkalPos", &InternetNPCScript::mangkalPos);
  t.Field("targetMinDist", &InternetNPCScript::targetMinDist);
  t.Field("tweenToPosDur", &InternetNPCScript::tweenToPosDur);
  t.Default("timer", &InternetNPCScript::timer);
  t.Default("stuckWatchdog", &InternetNPCScript::stuckWatchdog);
  t.Property("State", &InternetNPCScript::State, &InternetNPCScript::SetState);
  t.Method("CallTeknisi", &InternetNPCScript::CallTeknisi);
}
NK_REGISTER_COMPONENT(InternetNPCScript)

void InternetNPCScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
}

void InternetNPCScript::Start() {
  if (InternetManager* service = InternetManager::Instance()) {
    Ref<InternetNPCScript> self(this);
    called_ = Subscription(service->OnCallNPC, [self](float speed) {
      if (self) self->CallTeknisi(speed);
    });
  }
  SetState(TeknisiInternetState::Standby);
  if (Transform* wait = mangkalPos.Get()) transform()->SetPositionAndRotation(wait->position(), wait->rotation());
}

void InternetNPCScript::CallTeknisi(float speed) {
  if (speed != 0) {
    if (nmAgent) nmAgent->speed = speed;
    SetState(TeknisiInternetState::WalkToRouter);
    if (anim) anim->SetFloat("speed", speed >= FAST_SPEED ? 1.0f : 0.5f);
    return;
  }
  if (Transform* router = routerPos.Get()) transform()->SetPositionAndRotation(router->position(), router->rotation());
  SetState(TeknisiInternetState::Fixing);
}

void InternetNPCScript::SetState(TeknisiInternetState value) {
  _state = value;
  NavMeshAgent* agent = nmAgent.Get();
  Animator* a = anim.Get();
  if (value == TeknisiInternetState::Fixing) {
    timer = 0;
    if (agent) agent->SetEnabled(false);
    if (a) a->SetBool("fixing", true);
    AudioManager::Play("teknisiJoget");
    stuckWatchdog.Reset();
    return;
  }
  if (a) a->SetBool("fixing", false);
  switch (value) {
    case TeknisiInternetState::Exit:
      if (agent) agent->SetEnabled(true), agent->speed = 1;
      if (a) a->SetFloat("speed", 0.5f);
      break;
    case TeknisiInternetState::WalkToRouter:
      if (agent) agent->SetEnabled(true);
      break;
    case TeknisiInternetState::Standby:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetFloat("speed", 0);
      break;
    case TeknisiInternetState::Fixing:
      break;
  }
  stuckWatchdog.Reset();
}

void InternetNPCScript::Update() {
  switch (_state) {
    case TeknisiInternetState::WalkToRouter: {
      Transform* router = routerPos.Get();
      if (!router) return SetState(TeknisiInternetState::Fixing);
      npc_motion::HeadFor(nmAgent.Get(), transform(), router->position(), stuckWatchdog, "the router");
      if (math::HorizontalDistance(transform()->position(), router->position()) < targetMinDist) {
        SetState(TeknisiInternetState::Fixing);
        npc_motion::GlideTo(gameObject(), router, tweenToPosDur);
      }
      return;
    }
    case TeknisiInternetState::Fixing:
      timer += Time::deltaTime();
      if (timer < FIXING_DURATION) return;
      if (GameManager* gm = GameManager::Instance()) gm->SetIsInternetMati(false);
      return SetState(TeknisiInternetState::Exit);
    case TeknisiInternetState::Exit: {
      Transform* wait = mangkalPos.Get();
      if (!wait) return SetState(TeknisiInternetState::Standby);
      npc_motion::HeadFor(nmAgent.Get(), transform(), wait->position(), stuckWatchdog, "his waiting place");
      if (math::HorizontalDistance(transform()->position(), wait->position()) < targetMinDist) {
        SetState(TeknisiInternetState::Standby);
        npc_motion::GlideTo(gameObject(), wait, tweenToPosDur);
      }
      return;
    }
    case TeknisiInternetState::Standby:
      return;
  }
}

}  // namespace nk
