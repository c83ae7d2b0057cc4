// Game commands of the developer console (on top of the engine's own).
#include <cstdio>
#include <limits>

#include "ads/ad_type.h"
#include "ads/ads_handler.h"
#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "computers/billing_entry.h"
#include "computers/billing_manager.h"
#include "computers/computer_set_script.h"
#include "computers/op_warnet_screen_script.h"
#include "console/command_text.h"
#include "console/game_boot.h"
#include "console/staff_commands.h"
#include "console/threat_commands.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/ads/ad_service.h"
#include "platform/console/console.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/language_text.h"

namespace nk {
namespace {

void AdsCommand(Console& c, const Console::Args& a) {
  auto& ads = c.world().Service<LocalAdService>();
  if (a.size() == 3 && a[0] == "ready") {
    if (a[2] != "true" && a[2] != "false") return c.Error("usage: ads ready TYPE|all true|false");
    bool ready = a[2] == "true";
    std::string placement = a[1];
    if (placement != "all") {
      int v = 0;
      if (!EnumInfoOf<AdType>().ValueOf(a[1], v)) return c.Error("unknown ad type '" + a[1] + "'");
      placement = AdsHandler::PlacementOf(static_cast<AdType>(v));
    }
    if (!ads.ForceReady(placement, ready)) return c.Error("the ad service has no placement " + placement);
    c.Print("ads ready " + a[1] + " " + a[2]);
    return;
  }
  if (a.size() == 2 && a[0] == "result") {
    AdShowResult r;
    if (a[1] == "finished") r = AdShowResult::Finished;
    else if (a[1] == "skipped") r = AdShowResult::Skipped;
    else if (a[1] == "failed") r = AdShowResult::Failed;
    else return c.Error("usage: ads result finished|skipped|failed");
    bool wasShowing = !ads.showing().empty();
    ads.ForceResult(r);
    c.Print(std::string("ads result ") + a[1] + (wasShowing ? "" : " (for the next ad)"));
    return;
  }
  if (a.empty()) {
    c.Print(std::string("ads ") + (ads.enabled() ? "on" : "off") + " showing=" +
            (ads.showing().empty() ? "none" : ads.showing()));
    return;
  }
  c.Error("usage: ads ready TYPE|all true|false | ads result finished|skipped|failed");
}

// Whether the file writes since `before` all went through; the reason of the last failure if not.
// Commands that change something the game saves at once say so when the save did not happen.
std::string SaveFailureSince(const SaveLoadDataManager::SaveTally& before) {
  SaveLoadDataManager* m = SaveLoadDataManager::Instance();
  if (!m || m->Saves().failures == before.failures) return {};
  return m->Saves().lastError.empty() ? std::string("the file was not written") : m->Saves().lastError;
}

SaveLoadDataManager::SaveTally SavesNow() {
  SaveLoadDataManager* m = SaveLoadDataManager::Instance();
  return m ? m->Saves() : SaveLoadDataManager::SaveTally{};
}

// Prints the command's line, or an error with it when the save it triggered failed.
void PrintSaved(Console& c, const std::string& line, const SaveLoadDataManager::SaveTally& before) {
  const std::string failure = SaveFailureSince(before);
  if (failure.empty()) return c.Print(line);
  c.Error(line + ", but not saved: " + failure);
}

void LangCommand(Console& c, const Console::Args& a) {
  SaveLoadDataManager* m = SaveLoadDataManager::Instance();
  if (!m) return c.Error("no save manager");
  const auto before = m->Saves();
  if (a.size() == 1) {
    if (a[0] == "en") m->SetLanguage(Language::English, true);
    else if (a[0] == "id") m->SetLanguage(Language::Indonesia, true);
    else return c.Error("usage: lang en|id");
  } else if (!a.empty()) {
    return c.Error("usage: lang en|id");
  }
  PrintSaved(c, std::string("lang ") + (m->GetLanguage() == Language::English ? "en" : "id"), before);
}

using command_text::Amount;

// Money is a 32-bit float: any finite one of those.
constexpr double MAX_MONEY = std::numeric_limits<float>::max();

void MoneyCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  const auto before = SavesNow();
  if (a.size() == 1) {
    float v = 0;
    if (!c.ReadFloat(a[0], "VALUE", -MAX_MONEY, MAX_MONEY, v)) return;
    gm->SetMoney(v);
  } else if (!a.empty()) {
    return c.Error("usage: money [VALUE]");
  }
  PrintSaved(c, "money " + Amount(gm->Money()), before);
}

void TimeCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  DayNightManager* clock = gm ? gm->dayNightManager.Get() : nullptr;
  if (!clock) return c.Error("no clock in this scene");
  if (a.size() == 1) {
    float h = 0;
    if (!c.ReadFloat(a[0], "HOURS", 0, 24, h, /*maxIncluded=*/false)) return;
    clock->timeOfDay = h;
  } else if (!a.empty()) {
    return c.Error("usage: time [HOURS]");
  }
  const float t = clock->timeOfDay;
  if (!(t >= 0 && t < 24)) return c.Error("the clock holds no time of day");
  int hour = static_cast<int>(t);
  int minute = static_cast<int>((t - static_cast<float>(hour)) * 60.0f);
  char b[48];
  std::snprintf(b, sizeof b, "time %02d:%02d%s", hour, minute, clock->IsNight() ? " night" : " day");
  c.Print(b);
}

void SaveCommand(Console& c, const Console::Args& a) {
  if (!a.empty()) return c.Error("usage: save");
  GameManager* gm = GameManager::Instance();
  SaveLoadDataManager* m = SaveLoadDataManager::Instance();
  if (!gm && !m) return c.Error("nothing to save");
  const auto before = SavesNow();
  if (gm) gm->SaveAll();
  else m->Save();
  const auto after = SavesNow();
  if (after.attempts == before.attempts) return c.Error("nothing was written");
  if (std::string failure = SaveFailureSince(before); !failure.empty()) return c.Error("not saved: " + failure);
  c.Print("saved " + SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME));
}

// ---------------------------------------------------------------- the café's computers

const char* StateName(PCState s) { return EnumInfoOf<PCState>().NameOf(static_cast<int>(s))->c_str(); }

std::string Number(float v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", static_cast<double>(v));
  return b;
}

// Set N as the player sees it (1-based), or null with an error printed.
ComputerSetScript* SetByNumber(Console& c, const std::string& arg) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene"), nullptr;
  long long n = 0;
  if (!Console::ParseWhole(arg, n) || n < 1 || n > static_cast<long long>(gm->computers.size()) ||
      !gm->computers[static_cast<size_t>(n - 1)])
    return c.Error("no pc " + arg + " (there are " + std::to_string(gm->computers.size()) + ")"), nullptr;
  return gm->computers[static_cast<size_t>(n - 1)].Get();
}

void SpawnCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  DataManager* data = DataManager::Instance();
  if (!gm || !data) return c.Error("no game scene");
  Vector3 p{0, 0, 0};
  float yaw = 0;
  if (a.size() != 4 && a.size() != 5) return c.Error("usage: spawn BUILDITEM X Y Z [YAW]");
  if (!c.ReadFloat(a[1], "X", -command_text::MAX_COORDINATE, command_text::MAX_COORDINATE, p.x) ||
      !c.ReadFloat(a[2], "Y", -command_text::MAX_COORDINATE, command_text::MAX_COORDINATE, p.y) ||
      !c.ReadFloat(a[3], "Z", -command_text::MAX_COORDINATE, command_text::MAX_COORDINATE, p.z) ||
      (a.size() == 5 && !c.ReadFloat(a[4], "YAW", -command_text::MAX_DEGREES, command_text::MAX_DEGREES, yaw)))
    return;
  BuildItem* item = data->GetBuildItemTemplate(a[0]);
  if (!item || !item->Template) return c.Error("no build item '" + a[0] + "'");
  GameObject* copy = c.world().Instantiate(item->Template.Get(), p, math::Euler(0, yaw, 0), gm->WarnetItemParent.Get());
  if (!copy) return c.Error("could not make '" + a[0] + "'");
  c.Print("spawned " + copy->name());
}

void PcsCommand(Console& c, const Console::Args&) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  int shown = 0;
  for (size_t i = 0; i < gm->computers.size(); ++i) {
    ComputerSetScript* set = gm->computers[i].Get();
    if (!set) continue;
    CustomerNPCScript* who = set->customer.Get();
    std::string kind = !who ? "none" : who->isSultan ? "sultan" : who->isBocahSMP ? "smp" : "ordinary";
    c.Print("pc " + std::to_string(i + 1) + " state=" + StateName(set->State()) + " bonus=" + Number(set->totalBonus) +
            " customer=" + kind + " angry=" + (who && who->isAngry ? "1" : "0"));
    ++shown;
  }
  if (shown == 0) c.Print("pcs none");
  PrintThreatLines(c);
}

// Accept and reject press the entry's own button, so they go through the operator's wiring.
void DecideCommand(Console& c, const Console::Args& a, bool accept) {
  const char* verb = accept ? "accept" : "reject";
  if (a.size() != 1) return c.Error(std::string("usage: ") + verb + " N");
  ComputerSetScript* set = SetByNumber(c, a[0]);
  if (!set) return;
  if (set->State() != PCState::WaitBilling)
    return c.Error("pc " + a[0] + " has no proposal (state " + StateName(set->State()) + ")");
  BillingManager* bm = BillingManager::Instance();
  BillingEntry* entry = bm ? bm->EntryAt(set->PCNumber() - 1) : nullptr;
  Button* button = entry ? (accept ? entry->Accept.Get() : entry->Reject.Get()) : nullptr;
  if (button) button->onClick.Invoke();
  else if (accept) set->AcceptBilling();
  else set->RejectBilling();
  c.Print(std::string(accept ? "accepted" : "rejected") + " pc " + a[0] + " state=" + StateName(set->State()));
}

void OpenCloseCommand(Console& c, bool open) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  if (auto* screen = c.world().FindObjectOfType<OPWarnetScreenScript>()) screen->SetWarnetOpen(open);
  else gm->SetIsWarnetOpen(open);
  c.Print(gm->IsWarnetOpen() ? "warnet open" : "warnet closed");
}

void FightCommand(Console& c, const std::string& which) {
  GameManager* gm = GameManager::Instance();
  ComputerSetScript* set = SetByNumber(c, which);
  if (!set) return;
  CustomerNPCSpawner* spawner = gm->customerSpawner.Get();
  if (!spawner) return c.Error("no customer spawner");
  if (set->State() != PCState::InUse) return c.Error("pc " + which + " is not in use (state " + StateName(set->State()) + ")");
  if (!set->bocahPos1 || !set->bocahPos2) return c.Error("pc " + which + " has no places for children");
  // Two children come the way they would for an accepted billing; once both watch, the set
  // starts the fight itself.
  for (Ref<BocahNPCScript>* slot : {&set->bocah1, &set->bocah2}) {
    if (BocahNPCScript* kid = slot->Get()) kid->Exit();
    *slot = nullptr;
  }
  GameObject* first = spawner->SpawnBocahNonton(set->bocahPos1.Get(), set);
  GameObject* second = spawner->SpawnBocahNonton(set->bocahPos2.Get(), set);
  set->bocah1 = first ? first->GetComponent<BocahNPCScript>() : nullptr;
  set->bocah2 = second ? second->GetComponent<BocahNPCScript>() : nullptr;
  if (!set->bocah1 || !set->bocah2) return c.Error("no children came");
  c.Print("incident fight pc " + which);
}

void IncidentCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  if (a.size() == 2 && a[0] == "fight") return FightCommand(c, a[1]);
  if (a.size() == 1 && a[0] == "power") {
    gm->SetIsMatiLampu(true);
    if (!gm->IsMatiLampu()) return c.Error("the power stayed on");
  } else if (a.size() == 1 && a[0] == "internet") {
    gm->SetIsInternetMati(true);
    if (!gm->IsInternetMati()) return c.Error("the internet stayed up");
  } else if (a.size() == 1 && IsThreatIncident(a[0])) {
    return ThreatIncidentCommand(c, a[0]);
  } else {
    return c.Error("usage: incident power|internet|bomber|ghost|tuyul | incident fight N");
  }
  c.Print("incident " + a[0]);
}

void FixCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  if (a.size() == 1 && a[0] == "power") {
    gm->SetIsMatiLampu(false);
    if (gm->IsMatiLampu()) return c.Error("the power is still off");
  } else if (a.size() == 1 && a[0] == "internet") {
    gm->SetIsInternetMati(false);
    if (gm->IsInternetMati()) return c.Error("the internet is still down");
  } else {
    return c.Error("usage: fix power|internet");
  }
  c.Print("fixed " + a[0]);
}

// What the operator's screen shows: the money, open or closed, and each billing entry.
void ScreenCommand(Console& c, const Console::Args& a) {
  auto* screen = c.world().FindObjectOfType<OPWarnetScreenScript>();
  GameManager* gm = GameManager::Instance();
  if (!screen || !gm) return c.Error("no operator screen");
  if (a.size() == 1 && (a[0] == "open" || a[0] == "close")) {
    screen->SetScreenOpen(a[0] == "open");
  } else if (!a.empty()) {
    return c.Error("usage: screen [open|close]");
  }
  std::string money = screen->MoneyText ? screen->MoneyText->text : "";
  c.Print("screen " + std::string(screen->IsScreenOpen() ? "shown" : "hidden") + " money=" + money +
          (gm->IsWarnetOpen() ? " open" : " closed"));
  BillingManager* bm = BillingManager::Instance();
  for (int i = 0; bm && i < bm->Count(); ++i) {
    BillingEntry* e = bm->EntryAt(i);
    if (!e) continue;
    std::string line = "entry " + (e->PCNumberText ? e->PCNumberText->text : std::string("?"));
    if (e->BillingOptionsParent && e->BillingOptionsParent->activeSelf())
      line += " offer \"" + (e->ProposalText ? e->ProposalText->text : std::string()) + "\" " +
              (e->PriceText ? e->PriceText->text : std::string());
    else if (e->BillingTimerParent && e->BillingTimerParent->activeSelf())
      line += " time " + (e->DurationText ? e->DurationText->text : std::string());
    else
      line += " free";
    c.Print(line);
  }
}

}  // namespace

void RegisterPlayerCommands(Console& console);  // player_commands.cpp

void RegisterShopCommands(Console& console);  // shop_commands.cpp
void RegisterDecorCommands(Console& console);  // decor_commands.cpp
void RegisterCasinoCommands(Console& console);  // casino_commands.cpp
void RegisterStreetCommands(Console& console);  // street_commands.cpp
void RegisterStoryCommands(Console& console);  // story_commands.cpp

void RegisterGameCommands(Console& console) {
  RegisterShopCommands(console);
  RegisterDecorCommands(console);
  RegisterPlayerCommands(console);
  RegisterAutoplayCommands(console);
  RegisterMenuCommands(console);
  RegisterThreatCommands(console);
  RegisterCasinoCommands(console);
  RegisterStreetCommands(console);
  RegisterStaffCommands(console);
  RegisterStoryCommands(console);
  console.Register("money", "money [VALUE]", MoneyCommand);
  console.Register("time", "time [HOURS]", TimeCommand);
  console.Register("save", "save", SaveCommand);
  console.Register("ads", "ads ready TYPE|all true|false | ads result finished|skipped|failed", AdsCommand);
  console.Register("lang", "lang [en|id]", LangCommand);
  console.Register("spawn", "spawn BUILDITEM X Y Z [YAW]", SpawnCommand);
  console.Register("pcs", "pcs", PcsCommand);
  console.Register("accept", "accept N", [](Console& c, const Console::Args& a) { DecideCommand(c, a, true); });
  console.Register("reject", "reject N", [](Console& c, const Console::Args& a) { DecideCommand(c, a, false); });
  console.Register("open", "open", [](Console& c, const Console::Args&) { OpenCloseCommand(c, true); });
  console.Register("close", "close", [](Console& c, const Console::Args&) { OpenCloseCommand(c, false); });
  console.Register("incident", "incident power|internet|bomber|ghost|tuyul | incident fight N", IncidentCommand);
  console.Register("fix", "fix power|internet", FixCommand);
  console.Register("screen", "screen [open|close]", ScreenCommand);
  console.Register("savepath", "savepath", [](Console& c, const Console::Args&) {
    c.Print("savepath " + SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME));
  });
}

}  // namespace nk
