// NPCTuyulScript: the walk to the money, the theft, the flight and the punch that brings the
// money back.
#include "characters/npc_tuyul_script.h"

#include <algorithm>

#include "audio/audio_manager.h"
#include "characters/npc_manager.h"
#include "characters/npc_motion.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void NPCTuyulScript::Reflect(TypeBuilder<NPCTuyulScript>& t) {
  t.Default("_state", &NPCTuyulScript::_state);
  t.Default("nyolongPos", &NPCTuyulScript::nyolongPos);
  t.Field("targetMinDist", &NPCTuyulScript::targetMinDist);
  t.Field("tweenToPosDur", &NPCTuyulScript::tweenToPosDur);
  t.Default("exitPos", &NPCTuyulScript::exitPos);
  t.Field("exitSpeed", &NPCTuyulScript::exitSpeed);
  t.Default("timer", &NPCTuyulScript::timer);
  t.Default("moneyDicolong", &NPCTuyulScript::moneyDicolong);
  t.Default("hasHit", &NPCTuyulScript::hasHit);
  t.Default("lootModel", &NPCTuyulScript::lootModel);
  t.Default("stuckWatchdog", &NPCTuyulScript::stuckWatchdog);
  t.Property("State", &NPCTuyulScript::State, &NPCTuyulScript::SetState);
  t.Method("Hit", &NPCTuyulScript::Hit);
}
NK_REGISTER_COMPONENT(NPCTuyulScript)

void NPCTuyulScript::Awake() {
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
  sfx = GetComponent<AudioSource>();
  if (lootModel) lootModel->SetActive(false);
}

void NPCTuyulScript::SetState(TeknisiInternetState value) {
  _state = value;
  NavMeshAgent* agent = nmAgent.Get();
  Animator* a = anim.Get();
  if (a) a->SetBool("nyolong", value == TeknisiInternetState::Fixing);
  switch (value) {
    case TeknisiInternetState::Fixing:
      timer = 0;
      if (agent) agent->SetEnabled(false);
      break;
    case TeknisiInternetState::Exit:
      if (agent) {
        agent->SetEnabled(true);
        agent->speed = exitSpeed;
      }
      if (a) a->SetFloat("speed", 1);
      break;
    case TeknisiInternetState::WalkToRouter:
      if (agent) agent->SetEnabled(true);
      if (a) a->SetFloat("speed", 0.5f);
      break;
    case TeknisiInternetState::Standby:
      if (agent) agent->SetEnabled(false);
      if (a) a->SetFloat("speed", 0);
      break;
  }
  stuckWatchdog.Reset();
}

void NPCTuyulScript::SetTarget(Transform* target, Transform* exitTarget) {
  nyolongPos = target;
  exitPos = exitTarget;
  SetState(TeknisiInternetState::WalkToRouter);
}

void NPCTuyulScript::Update() {
  switch (_state) {
    case TeknisiInternetState::WalkToRouter: {
      Transform* spot = nyolongPos.Get();
      if (!spot) return;
      npc_motion::HeadFor(nmAgent.Get(), transform(), spot->position(), stuckWatchdog, "the money");
      if (math::HorizontalDistance(transform()->position(), spot->position()) < targetMinDist) {
        SetState(TeknisiInternetState::Fixing);
        npc_motion::GlideTo(gameObject(), spot, tweenToPosDur);
      }
      return;
    }
    case TeknisiInternetState::Fixing: {
      timer += Time::deltaTime();
      GameManager* gm = GameManager::Instance();
      NPCManager* night = gm ? gm->npcManager.Get() : nullptr;
      if (timer >= (night ? night->tuyulNyolongAnimDur : 0)) Steal();
      return;
    }
    case TeknisiInternetState::Exit: {
      Transform* exit = exitPos.Get();
      if (!exit) {
        Destroy(gameObject());
        return;
      }
      npc_motion::HeadFor(nmAgent.Get(), transform(), exit->position(), stuckWatchdog, "the street");
      if (math::HorizontalDistance(transform()->position(), exit->position()) < targetMinDist) Destroy(gameObject());
      return;
    }
    case TeknisiInternetState::Standby:
      return;
  }
}

void NPCTuyulScript::Steal() {
  GameManager* gm = GameManager::Instance();
  NPCManager* night = gm ? gm->npcManager.Get() : nullptr;
  if (gm && night) {
    // A café in debt has nothing to take: a share of less than nothing would be a gift.
    moneyDicolong = std::max(0.0f, gm->Money() * night->tuyulNyolongAmountPercent / 100.0f);
    if (moneyDicolong > 0) {
      gm->SetMoney(gm->Money() - moneyDicolong);
      AudioManager::Play("tuyulSteal");
      if (lootModel) lootModel->SetActive(true);
    }
  }
  SetState(TeknisiInternetState::Exit);
}

void NPCTuyulScript::Hit() {
  if (!hasHit) {
    hasHit = true;
    if (moneyDicolong > 0) {
      GameManager* gm = GameManager::Instance();
      if (gm) gm->SetMoney(gm->Money() + moneyDicolong);
      const std::string amount = TextFormat::CurrencyDigit(moneyDicolong);
      if (UIUtilityManager* ui = UIUtilityManager::Instance())
        ui->PopUpTextLanguage({"You got your money back! Lp" + amount, "Duitmu kembali Lp" + amount});
      AudioManager::Play("cash");
      if (lootModel) lootModel->SetActive(false);
    }
    SetState(TeknisiInternetState::Exit);
  }
  if (sfx) sfx->Play();
}

}  // namespace nk
