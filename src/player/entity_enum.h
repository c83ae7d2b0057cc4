// EntityEnum: the marker values of trash areas and quest items (one value per carrier,
// always compared for equality).
#pragma once
#include "platform/core/reflect.h"

namespace nk {

enum class EntityEnum {
  Pentungan = 1,
  Toolbox = 2,
  TrashArea = 4,
  RecycleArea = 8,
  Sendal = 16,
  WishingWell = 32,
  Mangkok = 64,
  Trash = 128,
};
NK_DESCRIBE_ENUM(EntityEnum, Pentungan, Toolbox, TrashArea, RecycleArea, Sendal, WishingWell, Mangkok, Trash)

}  // namespace nk
