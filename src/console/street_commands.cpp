// Console commands for the street: the pedestrians, the basketball game, the wishing well and
// the celebrity visitors. Talking starts things as the player's talk would; fades and ads run on
// with the frames (follow with wait).
#include <string>

#include "activities/celebrity_visitor.h"
#include "activities/on_trigger_npc_basket.h"
#include "activities/wishing_well_scene_instance.h"
#include "characters/pedestrian.h"
#include "characters/pedestrian_system_manager.h"
#include "console/command_text.h"
#include "core/day_night_manager.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {

void RegisterStreetCommands(Console& console);

namespace {

constexpr const char* PEDESTRIANS_USAGE = "pedestrians count";
constexpr const char* BASKET_USAGE = "basket start|status";
constexpr const char* WELL_USAGE = "well status|ask";
constexpr const char* CELEBRITY_USAGE = "celebrity list|talk N";

const char* DayOrNight() {
  DayNightManager* clock = DayNightManager::SceneClock();
  return clock && clock->IsNight() ? "night" : "day";
}

void PedestriansCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1 || a[0] != "count") return c.Error(std::string("usage: ") + PEDESTRIANS_USAGE);
  int counted = 0, limit = 0, systems = 0;
  for (PedestrianSystemManager* s : c.world().FindObjectsOfType<PedestrianSystemManager>()) {
    counted += s->curPedestiansSpawned;
    limit += s->maxSpawnLimit;
    ++systems;
  }
  int walking = 0;
  for (Pedestrian* p : c.world().FindObjectsOfType<Pedestrian>())
    if (!p->isDestroyed) ++walking;
  if (systems == 0) return c.Error("no pedestrian system in this scene");
  c.Print("pedestrians " + std::to_string(walking) + " walking | counted " + std::to_string(counted) + " of " +
          std::to_string(limit) + " | " + DayOrNight());
}

void BasketCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1 || (a[0] != "start" && a[0] != "status")) return c.Error(std::string("usage: ") + BASKET_USAGE);
  OnTriggerNPCBasket* game = c.world().FindObjectOfType<OnTriggerNPCBasket>();
  if (!game) return c.Error("no basketball game in this scene");
  if (a[0] == "start") {
    if (game->IsPlaying()) return c.Error("a game is already under way");
    const bool free = game->_counter <= 0;
    game->Execute();
    c.Print(std::string("basket ") + (game->IsPlaying() ? (free ? "started" : "started after an ad") : "not started"));
    return;
  }
  std::string line = "basket ";
  if (game->IsPlaying()) {
    line += "playing turn " + std::to_string(game->currIdx + 1) + " of " + std::to_string(game->Turns()) +
            " | points " + std::to_string(game->totalPoint);
    if (GameObject* ball = game->CurrentBall())
      line += " | ball at " + command_text::Point(ball->transform()->position());
  } else {
    line += "idle | games " + std::to_string(game->GamesFinished());
    if (game->LastScore() >= 0) line += " | last " + std::to_string(game->LastScore()) + " points";
    if (GameObject* prize = game->LastPrize()) line += " | prize " + prize->name();
    line += std::string(" | next ") + (game->_counter <= 0 ? "free" : "after an ad");
  }
  c.Print(line);
}

void WellCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1 || (a[0] != "status" && a[0] != "ask")) return c.Error(std::string("usage: ") + WELL_USAGE);
  WishingWellSceneInstance* well = WishingWellSceneInstance::Instance();
  if (!well) return c.Error("no wishing well in this scene");
  if (a[0] == "ask") {
    if (!well->IsNight()) return c.Error("the well answers only at night");
    if (well->CurrentPoint() <= 0) return c.Error("the well has no points");
    well->Interact();
    c.Print("well asked with " + std::to_string(well->CurrentPoint()) + " points");
    return;
  }
  const int glow = well->GlowIndex();
  std::string line = "well points " + std::to_string(well->CurrentPoint()) + " | tier " +
                     std::to_string(WishingWellSceneInstance::TierFor(well->CurrentPoint())) + " | glow " +
                     (glow < 0 ? std::string("none") : std::to_string(glow + 1)) + " | talk point " +
                     (well->TalkPointShown() ? "shown" : "hidden") + " | " + (well->IsNight() ? "night" : "day") +
                     " | fed " + std::to_string(well->ItemsFallenIn()) + " | rewards " +
                     std::to_string(well->RewardsGiven());
  if (GameObject* reward = well->LastReward()) line += " | last reward " + reward->name();
  c.Print(line);
}

void CelebrityCommand(Console& c, const Console::Args& a) {
  std::vector<CelebrityVisitor*> all = FindCelebrities(c.world());
  if (a.size() == 1 && a[0] == "list") {
    if (all.empty()) return c.Print("celebrity none");
    for (size_t i = 0; i < all.size(); ++i)
      c.Print("celebrity " + std::to_string(i + 1) + " " + all[i]->DisplayName()[0] + " " +
              (all[i]->IsGiven() ? "gift given" : "gift waiting") + " at " +
              command_text::Point(all[i]->transform()->position()));
    return;
  }
  if (a.size() == 2 && a[0] == "talk") {
    int n = 0;
    if (!c.ReadInt(a[1], "N", 1, static_cast<long long>(all.size()), n)) return;
    CelebrityVisitor* v = all[static_cast<size_t>(n - 1)];
    if (v->IsGiven()) return c.Error(v->DisplayName()[0] + " has given the gift already");
    v->Execute();
    std::string made;
    for (const auto& go : v->LastGift())
      if (go) made += (made.empty() ? "" : ", ") + go->name();
    c.Print("celebrity " + v->DisplayName()[0] + " gave " + (made.empty() ? std::string("nothing") : made));
    return;
  }
  c.Error(std::string("usage: ") + CELEBRITY_USAGE);
}

}  // namespace

void RegisterStreetCommands(Console& console) {
  console.Register("pedestrians", PEDESTRIANS_USAGE, PedestriansCommand);
  console.Register("basket", BASKET_USAGE, BasketCommand);
  console.Register("well", WELL_USAGE, WellCommand);
  console.Register("celebrity", CELEBRITY_USAGE, CelebrityCommand);
}

}  // namespace nk
