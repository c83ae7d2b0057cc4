// What an ad is for.
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class AdType { FreeMoney = 0, Paint = 1, Basketball = 2, Recycle = 3, Casino = 4, Jail = 5, WishingWell = 6, FreeDekor = 7 };
NK_DESCRIBE_ENUM(AdType, FreeMoney, Paint, Basketball, Recycle, Casino, Jail, WishingWell, FreeDekor)

}  // namespace nk
