// The autoplay operator's brain and its desk work: the most urgent task first (a part in the
// hands, a power cut, a child to punch, the billing list), building when the money allows,
// and otherwise waiting at the operator's screen.
#include "autoplay/autoplay_operator.h"

#include <cmath>
#include <cstdio>
#include <iostream>

#include "activities/on_trigger_enter_op_warnet_screen.h"
#include "characters/bocah_npc_script.h"
#include "computers/billing_entry.h"
#include "computers/billing_manager.h"
#include "computers/computer_set_script.h"
#include "computers/op_warnet_screen_script.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "shop/shop_instance.h"

namespace nk {

void AutoplayOperator::Reflect(TypeBuilder<AutoplayOperator>& t) {
  t.Default("richFactor", &AutoplayOperator::richFactor);
  t.Default("walkTimeout", &AutoplayOperator::walkTimeout);
  t.Default("printSummaryOnQuit", &AutoplayOperator::printSummaryOnQuit);
  t.Default("forceIncidentMinutes", &AutoplayOperator::forceIncidentMinutes);
}
NK_REGISTER_COMPONENT(AutoplayOperator)

AutoplayOperator* AutoplayOperator::Find(World& world) { return world.FindObjectOfType<AutoplayOperator>(true); }

AutoplayOperator* AutoplayOperator::Install(World& world) {
  if (AutoplayOperator* existing = Find(world)) {
    existing->gameObject()->SetActive(true);
    existing->SetEnabled(true);
    return existing;
  }
  if (!GameManager::Instance()) return nullptr;
  GameObject* go = world.CreateGameObject("Autoplay");
  return go->AddComponent<AutoplayOperator>();
}

void AutoplayOperator::Start() {
  if (!Ready()) Log::Warning("autoplay", "no game scene with a player yet; waiting");
  brain_ = StartCoroutine(Brain());
}

void AutoplayOperator::OnEnable() {
  // Switched off and on again: the routine stopped with the object, so think afresh.
  if (brain_ != 0 && !gameObject()->world()->routines().IsRunning(brain_)) brain_ = StartCoroutine(Brain());
}

void AutoplayOperator::OnDisable() {
  // Let go of the controls so the player stands still for whoever takes over.
  if (World* w = World::CurrentOrNull()) {
    TouchControls& touch = w->Service<InputSystem>().touch();
    touch.SetMoveStick({0, 0});
    touch.SetButton("Sprint", false);
  }
}

void AutoplayOperator::OnApplicationQuit() {
  if (printSummaryOnQuit) std::cout << summary_.Text() << std::flush;
}

bool AutoplayOperator::Ready() {
  GameManager* gm = GameManager::Instance();
  if (gm != gm_.Get()) {
    gm_ = gm;
    player_ = gm ? gm->playerScript.Get() : nullptr;
    started_ = false;
  }
  if (!gm || !player_ || !player_->_playerController) return false;
  if (!started_) {
    started_ = true;
    summary_.startMoney = gm->Money();
    Subscribe(gm);
    ForgetBuilding();
    if (!plan_.Survey(*gameObject()->world())) Log::Warning("autoplay", "no café floor found; the bot will not build");
    Log::Info("autoplay", "the floor plan has " + std::to_string(plan_.slots().size()) + " places for sets");
  }
  return true;
}

void AutoplayOperator::Update() {
  GameManager* gm = gm_.Get();
  if (!gm || !started_) return;
  // The run's clock: the café's own when it runs, else a game minute per in-game hour.
  DayNightManager* clock = gm->dayNightManager.Get();
  float hours = 0;
  int clockHour = 0;
  if (clock && clock->lightPreset && clock->realLifeSecondsTo1InGameMinute > 0) {
    float now = clock->timeOfDay;
    if (lastTimeOfDay_ >= 0) hours = now >= lastTimeOfDay_ ? now - lastTimeOfDay_ : now + 24 - lastTimeOfDay_;
    lastTimeOfDay_ = now;
    // The nearest whole hour: the run's hours and the clock add up the same time with different
    // rounding, so a line can fall a hair before the clock's hour turns.
    clockHour = static_cast<int>(std::lround(now)) % 24;
  } else {
    hours = Time::deltaTime() / 60;
  }
  const size_t before = summary_.moneyByHour.size();
  summary_.AdvanceClock(hours, clockHour, gm->Money());
  if (summary_.moneyByHour.size() != before) LogHour();
  if (forceIncidentMinutes > 0) {
    const float every = forceIncidentMinutes / 60;
    if (nextForced_ < 0) nextForced_ = summary_.hoursPlayed() + every;
    if (summary_.hoursPlayed() >= nextForced_) {
      nextForced_ += every;
      ForceIncident();
    }
  } else {
    nextForced_ = -1;
  }
}

void AutoplayOperator::LogHour() const {
  GameManager* gm = gm_.Get();
  if (!gm) return;
  // What the run looks like at each in-game hour: what the bot does and what each set does.
  std::string line = "hour " + std::to_string(summary_.moneyByHour.back().hour) + ": " + doing_ +
                     (gm->IsWarnetOpen() ? ", open" : ", closed") +
                     (player_ && player_->IsHolding() ? ", hands full" : "") + ", sets";
  for (ComputerSetScript* set : gm->ComputerSets()) {
    const std::string* name = EnumInfoOf<PCState>().NameOf(static_cast<int>(set->State()));
    line += " " + (name ? *name : std::string("?"));
  }
  Log::Info("autoplay", line);
}

void AutoplayOperator::LateUpdate() {
  if (GameManager* gm = gm_.Get()) summary_.Observe(*gm);
  if (started_) {
    WatchThreats();
    // The story's records are read each frame: a chapter handed in while the bot is busy
    // elsewhere still shows in the summary.
    TallyStory();
  }
}

std::string AutoplayOperator::StatusLine() const {
  char line[200];
  std::snprintf(line, sizeof line, "autoplay %s | %s | hours %.1f sets built %d served %d paid %d",
                isActiveAndEnabled() ? "on" : "off", doing_.c_str(), summary_.hoursPlayed(), summary_.setsBuilt, summary_.served,
                summary_.paid);
  return line;
}

BocahNPCScript* AutoplayOperator::ChildToPunch() const {
  GameManager* gm = gm_.Get();
  if (!gm) return nullptr;
  BocahNPCScript* watcher = nullptr;
  for (ComputerSetScript* set : gm->ComputerSets())
    for (const Ref<BocahNPCScript>* slot : {&set->bocah1, &set->bocah2}) {
      BocahNPCScript* kid = slot->Get();
      if (!kid) continue;
      if (kid->state == CustomerState::Berantem) return kid;  // a fight stops the whole café
      // One on its way is met at its place: a second one there would start a fight.
      if ((kid->state == CustomerState::OnPC || kid->state == CustomerState::WalkToPC) && !watcher) watcher = kid;
    }
  return watcher;
}

bool AutoplayOperator::DeskHasWork() const {
  GameManager* gm = gm_.Get();
  if (!gm) return false;
  if (!gm->IsWarnetOpen()) return true;
  for (ComputerSetScript* set : gm->ComputerSets())
    if (set->State() == PCState::WaitBilling) return true;
  return false;
}

Routine AutoplayOperator::Brain() {
  while (true) {
    if (!Ready()) {
      doing_ = "waiting for the café";
      co_await NextFrame();
      continue;
    }
    GameManager* gm = gm_.Get();
    if (PoliceHolds()) {
      co_await DealWithPolice();
      continue;
    }
    if (player_->IsHolding() || bought_) {
      co_await BuildStep();
      continue;
    }
    if (gm->IsMatiLampu()) {
      co_await FixPower();
      continue;
    }
    if (GameObject* threat = ThreatToFight()) {
      co_await FightThreat(Ref<GameObject>(threat));
      continue;
    }
    // A fight stops the whole café; customers waiting for their proposal come next, before
    // watching children, repairs and building.
    const bool deskWork = DeskHasWork();
    if (BocahNPCScript* kid = ChildToPunch(); kid && (kid->state == CustomerState::Berantem || !deskWork)) {
      co_await PunchChild(Ref<BocahNPCScript>(kid));
      continue;
    }
    if (!deskWork && slot_ < 0) {
      if (BuiltSet* broken = BrokenSet()) {
        co_await Repair(broken);
        continue;
      }
    }
    if (!deskWork && WantsCasino()) {
      co_await PlayCasinoRound();
      continue;
    }
    if (!deskWork && slot_ < 0 && WantsStaffWork()) {
      co_await StaffStep();
      continue;
    }
    if (!deskWork && slot_ < 0 && WantsStory()) {
      co_await StoryStep();
      continue;
    }
    // Decorating waits for a quiet moment: no proposal waiting.
    if (!deskWork && WantsToDecorate()) {
      co_await Decorate();
      continue;
    }
    bool build = !deskWork && WantsToBuild();
    if (!deskWork && !build && !slot_ && WantsStreet()) {
      co_await StreetStep();
      continue;
    }
    if (deskWork || build || !player_->IsOnWarnetCamera()) {
      doing_ = "going to the desk";
      co_await EnterDesk();
      if (!player_ || !player_->IsOnWarnetCamera()) {
        co_await NextFrame();
        continue;
      }
      DoDeskWork();
      BuyOnePunch();
      if (!build) build = WantsToBuild();
      if (build && BuyNextPart()) {
        co_await LeaveInteraction();
        co_await BuildStep();
        continue;
      }
    }
    doing_ = "at the desk";
    co_await NextFrame();
  }
}

// ---------------------------------------------------------------- the desk

Routine AutoplayOperator::EnterDesk() {
  Ref<PlayerScript> p = player_;
  if (!p || p->IsOnWarnetCamera()) co_return;
  auto* desk = gameObject()->world()->FindObjectOfType<OnTriggerEnterOPWarnetScreen>();
  if (!desk) co_return;
  Ref<OnTriggerEnterOPWarnetScreen> zone(desk);
  Vector3 point = plan_.ZonePoint(desk);
  for (int attempt = 0; attempt < 3 && p && zone && !p->IsOnWarnetCamera(); ++attempt) {
    co_await LeaveInteraction();
    co_await WalkTo(point, 0.25f);
    for (int i = 0; i < 10 && p && zone; ++i) {
      PlayerInteractScript* hands = p->GetPlayerInteractScript();
      if (hands && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(zone.Get())) break;
      co_await NextFrame();
    }
    PlayerInteractScript* hands = p ? p->GetPlayerInteractScript() : nullptr;
    if (!hands || !zone || hands->CurrentTriggerEvent() != static_cast<ITriggerEvent*>(zone.Get())) continue;
    co_await Tap("Interact");
  }
}

Routine AutoplayOperator::LeaveInteraction() {
  Ref<PlayerScript> p = player_;
  PlayerInteractScript* hands = p ? p->GetPlayerInteractScript() : nullptr;
  if (hands && hands->HasEntered()) co_await Tap("Interact");
  for (int i = 0; i < 30 && p && p->IsDisableFirstPerson; ++i) co_await NextFrame();
}

void AutoplayOperator::DoDeskWork() {
  GameManager* gm = gm_.Get();
  if (!gm) return;
  doing_ = "at the operator's screen";
  if (!gm->IsWarnetOpen()) {
    auto* screen = gameObject()->world()->FindObjectOfType<OPWarnetScreenScript>();
    Button* open = screen && screen->_openBtn ? screen->_openBtn->GetComponent<Button>() : nullptr;
    if (open) open->Press();
    else if (screen) screen->SetWarnetOpen(true);
  }
  BillingManager* bm = BillingManager::Instance();
  if (!bm) return;
  // Each set's row on the billing list sits at the set's place among the computers.
  for (size_t i = 0; i < gm->computers.size(); ++i) {
    ComputerSetScript* set = gm->computers[i].Get();
    BillingEntry* entry = bm->EntryAt(static_cast<int>(i));
    if (set && set->State() == PCState::WaitBilling && entry && entry->Accept) entry->Accept->Press();
  }
  DoStaffDeskWork();
}

}  // namespace nk
