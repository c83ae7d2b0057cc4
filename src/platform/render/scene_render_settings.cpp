// Applying a scene's lighting to its world.
#include "platform/render/scene_render_settings.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace nk {

void SceneRenderSettings::OnEnable() { gameObject()->world()->Slot<RenderSettings>() = settings; }

void SceneRenderSettings::Reflect(TypeBuilder<SceneRenderSettings>& t) { t.Field("settings", &SceneRenderSettings::settings); }

NK_REGISTER_COMPONENT(SceneRenderSettings)

}  // namespace nk
