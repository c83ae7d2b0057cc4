// Field table of the day-and-night colour presets.
#include "core/day_night_lightning_preset.h"

namespace nk {

void DayNightLightningPreset::Reflect(TypeBuilder<DayNightLightningPreset>& t) {
  t.Field("ambientSkyColor", &DayNightLightningPreset::ambientSkyColor);
  t.Field("ambientEquatorColor", &DayNightLightningPreset::ambientEquatorColor);
  t.Field("directionalLightColor", &DayNightLightningPreset::directionalLightColor);
}

NK_REGISTER_ASSET(DayNightLightningPreset)

}  // namespace nk
