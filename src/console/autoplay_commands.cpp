// Console command of the autoplay bot: autoplay on|off|status|summary, and the incidents it
// forces on its café for a soak.
#include <cstdlib>
#include <sstream>
#include <string>

#include "autoplay/autoplay_operator.h"
#include "console/game_boot.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {
namespace {

constexpr const char* AUTOPLAY_USAGE = "autoplay [on|off|status|summary] | autoplay incidents MINUTES";

void AutoplayCommand(Console& c, const Console::Args& a) {
  World& world = c.world();
  AutoplayOperator* bot = AutoplayOperator::Find(world);
  std::string verb = a.empty() ? "status" : a[0];
  if (verb == "incidents" && a.size() == 2) {
    // The bot forces an incident every MINUTES in-game minutes (0: none).
    float minutes = 0;
    if (!c.ReadFloat(a[1], "MINUTES", 0, 1e6, minutes)) return;
    if (!bot) return c.Error("the bot has not played");
    bot->forceIncidentMinutes = minutes;
    return c.Print("autoplay incidents every " + a[1] + " minutes");
  }
  if (a.size() > 1) return c.Error(std::string("usage: ") + AUTOPLAY_USAGE);
  if (verb == "on") {
    bot = AutoplayOperator::Install(world);
    if (!bot) return c.Error("no game scene for the bot");
  } else if (verb == "off") {
    // The bot stays with its summary; only its hands stop.
    if (bot) bot->gameObject()->SetActive(false);
  } else if (verb == "summary") {
    if (!bot) return c.Error("the bot has not played");
    std::istringstream lines(bot->summary().Text());
    for (std::string line; std::getline(lines, line);) c.Print(line);
    return;
  } else if (verb != "status") {
    return c.Error(std::string("usage: ") + AUTOPLAY_USAGE);
  }
  if (!bot) return c.Print("autoplay off");
  c.Print(bot->StatusLine());
}

}  // namespace

void RegisterAutoplayCommands(Console& console) { console.Register("autoplay", AUTOPLAY_USAGE, AutoplayCommand); }

}  // namespace nk
