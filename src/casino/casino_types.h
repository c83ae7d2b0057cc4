// The casino's card tiers and its two machines.
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class RewardType { Low = 0, Medium = 1, High = 2, Dangerous = 3 };
NK_DESCRIBE_ENUM(RewardType, Low, Medium, High, Dangerous)

enum class CasinoType { Money = 0, PC = 10 };
NK_DESCRIBE_ENUM(CasinoType, Money, PC)

}  // namespace nk
