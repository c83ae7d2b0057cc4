// The internet technician's states; the money-stealing sprite walks, steals and flees by them
// too (Standby idle, WalkToRouter to its spot, Fixing stealing, Exit fleeing).
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class TeknisiInternetState { Standby = 0, WalkToRouter = 1, Fixing = 2, Exit = 3 };
NK_DESCRIBE_ENUM(TeknisiInternetState, Standby, WalkToRouter, Fixing, Exit)

}  // namespace nk
