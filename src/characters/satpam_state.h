// The guard's states, also the walk and idle states of the electrician, the mayor and the
// arresting officer.
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class SatpamState { NotHired = 0, Idle = 1, RunToBomber = 2, HitBomber = 3, WalkBack = 4, Unpaid = 5 };
NK_DESCRIBE_ENUM(SatpamState, NotHired, Idle, RunToBomber, HitBomber, WalkBack, Unpaid)

}  // namespace nk
