// Where a world keeps its front end's options.
#include "ui/player_options.h"

#include "platform/core/world.h"

namespace nk {

namespace {
struct PlayerOptionsSlot {
  PlayerOptions* options = nullptr;
};
}  // namespace

PlayerOptions* PlayerOptions::Of(World& world) { return world.Slot<PlayerOptionsSlot>().options; }

void PlayerOptions::Install(World& world, PlayerOptions* options) { world.Slot<PlayerOptionsSlot>().options = options; }

}  // namespace nk
