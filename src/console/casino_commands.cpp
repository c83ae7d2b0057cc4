// Console commands of the casino and the police: play a machine's tier and pick a card, read
// the window; catch, free and read the police's state.
#include <algorithm>
#include <string>
#include <vector>

#include "casino/casino_item_data.h"
#include "casino/casino_manager.h"
#include "casino/ui_casino_item.h"
#include "console/command_text.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/console/console.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "police/on_trigger_npc_prisoner.h"
#include "police/police_npc_script.h"
#include "police/police_system_manager.h"

namespace nk {
namespace {

constexpr const char* CASINO_USAGE = "casino money|pc low|high | casino pick N | casino ad | casino close | casino status";
constexpr const char* POLICE_USAGE = "police catch | police free pay|ad | police status";

template <class E>
std::string CasinoEnumName(E v) {
  const std::string* n = EnumInfoOf<E>().NameOf(static_cast<int>(v));
  return n ? *n : std::to_string(static_cast<int>(v));
}

// One card as the console shows it: its tier and what it pays.
std::string CardText(const UICasinoItem* card) {
  if (!card) return "gone";
  if (card->IsFaceDown()) return "?";
  World* w = World::CurrentOrNull();
  AssetDatabase* assets = w ? w->FindService<AssetDatabase>() : nullptr;
  Asset* a = assets ? assets->Find(card->definitionId) : nullptr;
  if (auto* m = dynamic_cast<CasinoMoneyItemData*>(a))
    return CasinoEnumName(m->GetRewardType()) + ":" + command_text::Amount(m->MoneyReward());
  if (auto* pc = dynamic_cast<CasinoPCItemData*>(a))
    return CasinoEnumName(pc->GetRewardType()) + ":" + (pc->_prize ? pc->_prize->name() : std::string("nothing"));
  return card->definitionId;
}

// The current cards in their order on screen.
std::vector<UICasinoItem*> ShownCards(const CasinoManager* m) {
  std::vector<UICasinoItem*> shown;
  for (const Ref<UICasinoItem>& card : m->_currentCasinoItems)
    if (card) shown.push_back(card.Get());
  std::sort(shown.begin(), shown.end(), [](const UICasinoItem* x, const UICasinoItem* y) {
    return x->transform()->GetSiblingIndex() < y->transform()->GetSiblingIndex();
  });
  return shown;
}

std::string CasinoLine(const CasinoManager* m) {
  const GameManager* gm = GameManager::Instance();
  std::string line = std::string("casino ") + (m->IsCasinoOpen() ? "open" : "closed") +
                     " machine=" + CasinoEnumName(m->_currentCasinoType) + " tier=" + (m->_isHigh ? "high" : "low") +
                     " price=" + command_text::Amount(m->_price) + " free=" + (m->_isFree ? "yes" : "no") +
                     " ads=" + std::to_string(m->_counter) +
                     " state=" + (m->IsWaitingForPick() ? "pick" : m->IsPlaying() ? "playing" : "idle") +
                     " money=" + command_text::Amount(gm ? gm->Money() : 0) + " cards=";
  bool first = true;
  for (const UICasinoItem* card : ShownCards(m)) {
    line += (first ? "" : ",") + CardText(card);
    first = false;
  }
  return line;
}

CasinoManager* CasinoOf(Console& c) {
  CasinoManager* m = CasinoManager::Instance();
  if (!m) c.Error("the scene has no casino");
  return m;
}

void CasinoCommand(Console& c, const Console::Args& a) {
  if (a.empty()) return c.Error(std::string("usage: ") + CASINO_USAGE);
  CasinoManager* m = CasinoOf(c);
  if (!m) return;
  if (a.size() == 1 && a[0] == "status") return c.Print(CasinoLine(m));
  if (a.size() == 1 && a[0] == "close") {
    m->CloseCasino();
    return c.Print(CasinoLine(m));
  }
  if (a.size() == 1 && a[0] == "ad") {
    m->WatchAds();
    return c.Print(CasinoLine(m));
  }
  if (a.size() == 2 && (a[0] == "money" || a[0] == "pc") && (a[1] == "low" || a[1] == "high")) {
    if (m->IsPlaying()) return c.Error("a play is running: pick a card first");
    m->ShowCasinoWindow(a[0] == "money" ? static_cast<int>(CasinoType::Money) : static_cast<int>(CasinoType::PC));
    m->ChooseCasinoTier(a[1] == "high");
    m->PlayCasino();
    return c.Print("casino play " + a[0] + " " + a[1] + " started; wait, then casino pick N");
  }
  if (a.size() == 2 && a[0] == "pick") {
    if (!m->IsWaitingForPick()) return c.Error("no card to pick: start a play and wait for the shuffle");
    // The N-th card on screen, as the player sees them.
    std::vector<UICasinoItem*> shown = ShownCards(m);
    int n = 0;
    if (!c.ReadInt(a[1], "N", 1, static_cast<long long>(shown.size()), n)) return;
    UICasinoItem* card = shown[static_cast<size_t>(n - 1)];
    if (!card) return c.Error("that card is gone");
    card->ChooseThisCasinoItem();
    std::string line = "casino picked " + std::to_string(n) + " " + CardText(card);
    if (GameObject* prize = CasinoPCItemData::LastPrize())
      line += " prize at " + command_text::Point(prize->transform()->position());
    GameManager* gm = GameManager::Instance();
    return c.Print(line + " money=" + command_text::Amount(gm ? gm->Money() : 0));
  }
  c.Error(std::string("usage: ") + CASINO_USAGE);
}

std::string PoliceLine(const PoliceSystemManager* p) {
  const PlayerSaveData* r = SaveLoadDataManager::Instance() ? SaveLoadDataManager::Instance()->GetPlayerSaveData() : nullptr;
  const PoliceNPCScript* officer = p->police.Get();
  return std::string("police ") + (p->IsJailed() ? "jailed" : p->IsCaught() ? "caught" : "free") +
         " saved-caught=" + (r && r->IsPoliceCaught ? "yes" : "no") + " saved-jail=" + (r && r->IsInJail ? "yes" : "no") +
         " hits=" + std::to_string(p->PoliceHitCount()) + "/" + std::to_string(p->policeHitCountToPrison) +
         " plays=" + std::to_string(p->currMainCount) + " category=" + std::to_string(p->CheckCategory()) +
         " chance1=" + command_text::Fixed(p->chanceKetangkepCat1) + " chance2=" + command_text::Fixed(p->chanceKetangkepCat2) +
         " fine=" + command_text::Amount(p->GetFine()) + " last-fine=" + command_text::Amount(p->LastFine()) +
         " escape=" + command_text::Amount(p->GetTotalPrisonerCost()) +
         " officer=" + (officer && officer->gameObject()->activeSelf() ? CasinoEnumName(officer->State()) : std::string("hidden"));
}

void PoliceCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  PoliceSystemManager* p = gm ? gm->policeManager.Get() : nullptr;
  if (!p) return c.Error("the scene has no police");
  if (a.size() == 1 && a[0] == "status") return c.Print(PoliceLine(p));
  if (a.size() == 1 && a[0] == "catch") {
    if (p->IsCaught() || p->IsJailed()) return c.Error("already in the police's hands");
    p->Ketangkep();
    return c.Print(PoliceLine(p));
  }
  if (a.size() == 2 && a[0] == "free" && (a[1] == "pay" || a[1] == "ad")) {
    if (!p->IsJailed()) return c.Error("not in jail");
    // Through the prisoner, as the player does.
    const bool ad = a[1] == "ad";
    for (const Ref<OnTriggerNPCPrisoner>& prisoner : p->prisoner)
      if (prisoner && prisoner->_isAds == ad) {
        prisoner->Execute();
        return c.Print(PoliceLine(p));
      }
    return c.Error("no prisoner offers that");
  }
  c.Error(std::string("usage: ") + POLICE_USAGE);
}

}  // namespace

void RegisterCasinoCommands(Console& console) {
  console.Register("casino", CASINO_USAGE, CasinoCommand);
  console.Register("police", POLICE_USAGE, PoliceCommand);
}

}  // namespace nk
