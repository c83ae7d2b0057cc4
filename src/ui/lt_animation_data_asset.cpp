// The preset asset's field table.
#include "ui/lt_animation_data_asset.h"

namespace nk {

void LTAnimationDataAsset::Reflect(TypeBuilder<LTAnimationDataAsset>& t) {
  t.Default("LTAnimData", &LTAnimationDataAsset::LTAnimData);
  t.Default("AnimateTargetEnum", &LTAnimationDataAsset::AnimateTargetEnum);
  t.Default("IntervalPerChild", &LTAnimationDataAsset::IntervalPerChild);
}

NK_REGISTER_ASSET(LTAnimationDataAsset)

}  // namespace nk
