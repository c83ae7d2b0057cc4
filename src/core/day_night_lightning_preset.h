// DayNightLightningPreset: the colour curves of one day, indexed by the fraction of the day
// (0 midnight, 0.5 noon, 1 the next midnight).
#pragma once
#include "platform/core/asset.h"
#include "platform/render/gradient.h"

namespace nk {

class DayNightLightningPreset : public Asset {
  NK_ASSET(DayNightLightningPreset)
 public:
  Gradient ambientSkyColor;
  Gradient ambientEquatorColor;
  Gradient directionalLightColor;

  static void Reflect(TypeBuilder<DayNightLightningPreset>& t);
};

}  // namespace nk
