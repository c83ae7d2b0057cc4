// Game commands of the developer console (on top of the engine's own).
#include <cstdio>

#include "ads/ad_type.h"
#include "ads/ads_handler.h"
#include "console/game_boot.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/ads/ad_service.h"
#include "platform/console/console.h"
#include "platform/core/world.h"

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

void LangCommand(Console& c, const Console::Args& a) {
  SaveLoadDataManager* m = SaveLoadDataManager::Instance();
  if (!m) return c.Error("no save manager");
  if (a.size() == 1) {
    if (a[0] == "en") m->SetLanguage(Language::English, true);
    else if (a[0] == "id") m->SetLanguage(Language::Indonesia, true);
    else return c.Error("usage: lang en|id");
  } else if (!a.empty()) {
    return c.Error("usage: lang en|id");
  }
  c.Print(std::string("lang ") + (m->GetLanguage() == Language::English ? "en" : "id"));
}

std::string Amount(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
  return b;
}

void MoneyCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return c.Error("no game scene");
  if (a.size() == 1) {
    float v = 0;
    if (std::sscanf(a[0].c_str(), "%f", &v) != 1) return c.Error("usage: money [VALUE]");
    gm->SetMoney(v);
  } else if (!a.empty()) {
    return c.Error("usage: money [VALUE]");
  }
  c.Print("money " + Amount(gm->Money()));
}

void TimeCommand(Console& c, const Console::Args& a) {
  GameManager* gm = GameManager::Instance();
  DayNightManager* clock = gm ? gm->dayNightManager.Get() : nullptr;
  if (!clock) return c.Error("no clock in this scene");
  if (a.size() == 1) {
    float h = 0;
    if (std::sscanf(a[0].c_str(), "%f", &h) != 1 || h < 0 || h >= 24) return c.Error("usage: time [HOURS 0..24)");
    clock->timeOfDay = h;
  } else if (!a.empty()) {
    return c.Error("usage: time [HOURS]");
  }
  int hour = static_cast<int>(clock->timeOfDay);
  int minute = static_cast<int>((clock->timeOfDay - static_cast<float>(hour)) * 60.0f);
  char b[48];
  std::snprintf(b, sizeof b, "time %02d:%02d%s", hour, minute, clock->IsNight() ? " night" : " day");
  c.Print(b);
}

void SaveCommand(Console& c, const Console::Args&) {
  if (GameManager* gm = GameManager::Instance()) {
    gm->SaveAll();
  } else if (SaveLoadDataManager* m = SaveLoadDataManager::Instance()) {
    m->Save();
  } else {
    return c.Error("nothing to save");
  }
  c.Print("saved " + SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME));
}

}  // namespace

void RegisterGameCommands(Console& console) {
  console.Register("money", "money [VALUE]", MoneyCommand);
  console.Register("time", "time [HOURS]", TimeCommand);
  console.Register("save", "save", SaveCommand);
  console.Register("ads", "ads ready TYPE|all true|false | ads result finished|skipped|failed", AdsCommand);
  console.Register("lang", "lang [en|id]", LangCommand);
  console.Register("savepath", "savepath", [](Console& c, const Console::Args&) {
    c.Print("savepath " + SaveSystem::FilePath(SaveLoadDataManager::PLAYER_FILE_NAME));
  });
}

}  // namespace nk
