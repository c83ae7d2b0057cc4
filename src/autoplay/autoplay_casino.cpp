// The bot's casino and its brushes with the police: a hand of cards now and then once the café
// is rich (the low tier, the high one when very rich), through the window's own buttons; and,
// when caught, waiting for the officer and then getting itself out of jail through a prisoner.
#include <string>

#include "autoplay/autoplay_operator.h"
#include "casino/casino_item_data.h"
#include "casino/casino_manager.h"
#include "casino/ui_casino_item.h"
#include "core/game_manager.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "police/on_trigger_npc_prisoner.h"
#include "police/police_system_manager.h"

namespace nk {

namespace {
// Money from which the bot plays a hand of the low tier, and of the high one; no more than one
// hand an in-game hour, so the casino stays a treat of a rich café.
constexpr float CASINO_LOW_MONEY = 20000000;
constexpr float CASINO_HIGH_MONEY = 150000000;
constexpr float CASINO_EVERY_HOURS = 1;

Button* CasinoButtonAt(GameObject* root, const char* path) {
  Transform* t = root ? root->transform()->Find(path) : nullptr;
  return t ? t->gameObject()->GetComponent<Button>() : nullptr;
}
}  // namespace

bool AutoplayOperator::WantsCasino() {
  GameManager* gm = gm_.Get();
  if (!gm || slot_ || bought_ || !CasinoManager::Instance()) return false;
  if (summary_.hoursPlayed() < nextCasinoHour_) return false;
  return gm->Money() >= CASINO_LOW_MONEY;
}

Routine AutoplayOperator::PlayCasinoRound() {
  Ref<PlayerScript> p = player_;
  nextCasinoHour_ = summary_.hoursPlayed() + CASINO_EVERY_HOURS;
  co_await EnterDesk();
  Ref<CasinoManager> casino(CasinoManager::Instance());
  GameManager* gm = gm_.Get();
  if (!p || !p->IsOnWarnetCamera() || !casino || !gm) co_return;
  doing_ = "at the casino";
  // The operator's taskbar opens the window; then the machine's tier and the play button.
  GameObject* screen = gameObject()->world()->FindByPath("OperatorScreen");
  if (Button* tab = CasinoButtonAt(screen, "Panel/Taskbar/CasinoTab")) tab->Press();
  else casino->ShowCasinoWindow(static_cast<int>(CasinoType::Money));
  co_await NextFrame();
  if (!casino) co_return;
  const bool high = gm->Money() >= CASINO_HIGH_MONEY;
  GameObject* machine = casino->casinoMoneyUIParent.Get();
  if (Button* tier = CasinoButtonAt(machine, high ? "HighTier" : "LowTier")) tier->Press();
  else casino->ChooseCasinoTier(high);
  const float before = gm->Money();
  if (Button* play = CasinoButtonAt(casino->casinoPanel.Get(), "PlayButton")) play->Press();
  else casino->PlayCasino();
  for (int i = 0; i < 600 && casino && casino->IsPlaying() && !casino->IsWaitingForPick(); ++i) co_await NextFrame();
  if (!casino || !casino->IsWaitingForPick()) co_return;
  const auto& cards = casino->_currentCasinoItems;
  const int pick = Random::Stream("autoplay").Range(0, static_cast<int>(cards.size()));
  UICasinoItem* card = cards[static_cast<size_t>(pick)].Get();
  if (!card) co_return;
  std::string tier = "?";
  if (auto* data = gameObject()->world()->Service<AssetDatabase>().FindAs<CasinoMoneyItemData>(card->definitionId)) {
    const std::string* name = EnumInfoOf<RewardType>().NameOf(static_cast<int>(data->GetRewardType()));
    if (name) tier = *name;
  }
  if (Button* b = card->GetComponent<Button>()) b->Press();
  else card->ChooseThisCasinoItem();
  ++summary_.casinoPlays;
  ++summary_.casinoOutcomes[tier];
  if (GameManager* g = gm_.Get()) summary_.casinoNet += g->Money() - before;
  Log::Info("autoplay", std::string("played the casino's ") + (high ? "high" : "low") + " tier and drew a " + tier +
                            " card");
  for (int i = 0; i < 180 && casino && casino->IsPlaying(); ++i) co_await NextFrame();
  if (casino) casino->CloseCasino();
}

bool AutoplayOperator::PoliceHolds() const {
  GameManager* gm = gm_.Get();
  PoliceSystemManager* police = gm ? gm->policeManager.Get() : nullptr;
  return police && (police->IsCaught() || police->IsJailed());
}

Routine AutoplayOperator::DealWithPolice() {
  Ref<PlayerScript> p = player_;
  GameManager* gm = gm_.Get();
  Ref<PoliceSystemManager> police(gm ? gm->policeManager.Get() : nullptr);
  if (!police || !p) co_return;
  if (police->IsCaught()) {
    if (!wasCaught_) ++summary_.arrests;
    wasCaught_ = true;
    doing_ = "caught by the police";
    co_await NextFrame();
    co_return;
  }
  wasCaught_ = false;
  if (!wasJailed_) ++summary_.jailings;
  wasJailed_ = true;
  doing_ = "in jail";
  // The jailing's fade puts the player in the cell: wait until he stands there.
  Transform* cell = police->playerJailPos.Get();
  for (int i = 0; i < 600 && police && cell &&
                  math::HorizontalDistance(Feet(), cell->position()) > 0.05f && police->IsJailed();
       ++i)
    co_await NextFrame();
  for (int i = 0; i < 200 && police && police->IsJailed(); ++i) co_await NextFrame();  // the fade back
  if (!police || !police->IsJailed()) co_return;
  // The paid prisoner when the money covers his price, else the ad one while he is there.
  OnTriggerNPCPrisoner *paid = nullptr, *ad = nullptr;
  for (const auto& pr : police->prisoner) {
    if (!pr || !pr->IsUsable()) continue;
    (pr->_isAds ? ad : paid) = pr.Get();
  }
  OnTriggerNPCPrisoner* helper = paid;
  if (ad && (!paid || gm_->Money() < police->GetTotalPrisonerCost())) helper = ad;
  if (!helper) {
    co_await NextFrame();
    co_return;
  }
  Ref<OnTriggerNPCPrisoner> zone(helper);
  const std::string way = helper->_isAds ? "an ad" : "paying a prisoner";
  co_await WalkTo(plan_.ZonePoint(helper), 0.25f);
  for (int i = 0; i < 20 && p && zone; ++i) {
    PlayerInteractScript* hands = p->GetPlayerInteractScript();
    if (hands && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(zone.Get())) break;
    co_await NextFrame();
  }
  PlayerInteractScript* hands = p ? p->GetPlayerInteractScript() : nullptr;
  if (hands && zone && hands->CurrentTriggerEvent() == static_cast<ITriggerEvent*>(zone.Get())) co_await Tap("Interact");
  else if (zone) zone->Execute();  // the walk did not reach his zone: use him from where the bot is
  for (int i = 0; i < 60 * 60 && police && police->IsJailed(); ++i) co_await NextFrame();
  if (police && !police->IsJailed()) {
    ++summary_.jailExits[way];
    wasJailed_ = false;
    Log::Info("autoplay", "got out of jail by " + way);
  }
}

}  // namespace nk
