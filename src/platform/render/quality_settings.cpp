// Quality level and rendering setup kept in the current world.
#include "platform/render/quality_settings.h"

#include "platform/core/log.h"
#include "platform/core/ref.h"
#include "platform/core/world.h"
#include "platform/render/render_pipeline_asset.h"

namespace nk {

namespace {
struct QualityState {
  int level = QualitySettings::HIGH;
  Ref<RenderPipelineAsset> pipeline;
  Event<int, int> changed;
};

QualityState& State() { return World::Current().Slot<QualityState>(); }
}  // namespace

const std::vector<std::string>& QualitySettings::names() {
  static const std::vector<std::string> n{"Low", "Medium", "High"};
  return n;
}

int QualitySettings::GetQualityLevel() { return State().level; }

void QualitySettings::SetQualityLevel(int level) {
  if (level < 0 || level >= static_cast<int>(names().size())) {
    Log::Warning("render", "no quality level " + std::to_string(level));
    return;
  }
  QualityState& s = State();
  if (s.level == level) return;
  int previous = s.level;
  s.level = level;
  s.changed.Invoke(previous, level);
}

Event<int, int>& QualitySettings::onQualityLevelChanged() { return State().changed; }

RenderPipelineAsset* QualitySettings::renderPipeline() { return State().pipeline.Get(); }

void QualitySettings::SetRenderPipeline(RenderPipelineAsset* pipeline) { State().pipeline = pipeline; }

}  // namespace nk
