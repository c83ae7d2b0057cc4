// LTAnimationDataAsset: a tween preset stored as a reusable asset.
#pragma once
#include "platform/core/asset.h"
#include "ui/animation_types.h"
#include "ui/lt_animation_data.h"

namespace nk {

class LTAnimationDataAsset : public Asset {
  NK_ASSET(LTAnimationDataAsset)
 public:
  LTAnimationData LTAnimData;
  // Kept for the authoring side; the game itself does not read them.
  AnimateTarget AnimateTargetEnum = AnimateTarget::Parent;
  float IntervalPerChild = 0;

  static void Reflect(TypeBuilder<LTAnimationDataAsset>& t);
};

}  // namespace nk
