// Rendering setup field table.
#include "platform/render/render_pipeline_asset.h"

namespace nk {

void RenderPipelineAsset::Reflect(TypeBuilder<RenderPipelineAsset>& t) {
  t.Default("renderScale", &RenderPipelineAsset::renderScale);
  t.Default("shadows", &RenderPipelineAsset::shadows);
  t.Default("shadowDistance", &RenderPipelineAsset::shadowDistance);
  t.Default("msaaSamples", &RenderPipelineAsset::msaaSamples);
  t.Default("hdr", &RenderPipelineAsset::hdr);
  t.Default("postProcessing", &RenderPipelineAsset::postProcessing);
  t.Default("maxAdditionalLights", &RenderPipelineAsset::maxAdditionalLights);
}

NK_REGISTER_ASSET(RenderPipelineAsset)

}  // namespace nk
