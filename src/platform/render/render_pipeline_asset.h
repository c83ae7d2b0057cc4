// A rendering setup (the normal one and the low-graphics one): how much the desktop renderer
// spends on a frame.
#pragma once
#include "platform/core/asset.h"

namespace nk {

class RenderPipelineAsset : public Asset {
  NK_ASSET(RenderPipelineAsset)

 public:
  float renderScale = 1;  // fraction of the window's resolution drawn
  bool shadows = true;
  float shadowDistance = 50;
  int msaaSamples = 4;
  bool hdr = true;
  bool postProcessing = true;
  int maxAdditionalLights = 4;

  static void Reflect(TypeBuilder<RenderPipelineAsset>& t);
};

}  // namespace nk
