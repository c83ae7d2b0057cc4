// The placer's aiming and turning modes and its event type.
#pragma once
#include "platform/core/event.h"
#include "platform/core/reflect.h"

namespace nk {

// Where the placement ray goes through: the mouse pointer or the middle of the screen.
enum class PlaceMode { mousePos = 0, screenCenter = 1 };
NK_DESCRIBE_ENUM(PlaceMode, mousePos, screenCenter)

// How the ghost turns: fixed steps, always towards the player, or smoothly while held.
enum class RotationMode { snap = 0, facePlacer = 1, continuous = 2 };
NK_DESCRIBE_ENUM(RotationMode, snap, facePlacer, continuous)

// Raised when a ghost is made, removed or placed.
using BuildEvent = Event<>;

}  // namespace nk
