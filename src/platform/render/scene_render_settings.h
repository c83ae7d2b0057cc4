// SceneRenderSettings: a scene's lighting written in its data; becoming enabled makes it the
// world's RenderSettings.
#pragma once
#include "platform/core/component.h"
#include "platform/render/render_settings.h"

namespace nk {

class SceneRenderSettings : public Component {
  NK_COMPONENT(SceneRenderSettings)

 public:
  RenderSettings settings;

  void OnEnable() override;

  static void Reflect(TypeBuilder<SceneRenderSettings>& t);
};

}  // namespace nk
