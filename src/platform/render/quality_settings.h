// Quality levels (0 low, 1 medium, 2 high; the game uses 0 and 2) and the active rendering
// setup, per world, with an event when the level changes.
#pragma once
#include <string>
#include <vector>

#include "platform/core/event.h"

namespace nk {

class RenderPipelineAsset;

class QualitySettings {
 public:
  static constexpr int LOW = 0;
  static constexpr int MEDIUM = 1;
  static constexpr int HIGH = 2;

  static const std::vector<std::string>& names();  // "Low", "Medium", "High"
  static int GetQualityLevel();                     // HIGH in a new world
  // A level outside names() is refused with a warning. The event is raised only on a change.
  static void SetQualityLevel(int level);
  // (previous, current)
  static Event<int, int>& onQualityLevelChanged();

  // The rendering setup in use; empty means the desktop's built-in defaults.
  static RenderPipelineAsset* renderPipeline();
  static void SetRenderPipeline(RenderPipelineAsset* pipeline);
};

}  // namespace nk
