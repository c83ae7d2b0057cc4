// Boot sequence shared by the headless and desktop front ends.
#include "console/game_boot.h"

#include "platform/console/console.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {

bool BootGame(World& world, const BootOptions& options) {
  (void)world;
  Log::Info("boot", "starting scene " + options.scene);
  return true;
}

void RegisterGameCommands(Console& console) { (void)console; }

}  // namespace nk
