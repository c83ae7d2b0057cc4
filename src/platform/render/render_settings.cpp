// Render settings kept per world, and their field table.
#include "platform/render/render_settings.h"

#include "platform/core/world.h"

namespace nk {

RenderSettings& RenderSettings::Current() { return World::Current().Slot<RenderSettings>(); }

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& t) {
  t.Default("ambientMode", &RenderSettings::ambientMode);
  t.Default("ambientSkyColor", &RenderSettings::ambientSkyColor);
  t.Default("ambientEquatorColor", &RenderSettings::ambientEquatorColor);
  t.Default("ambientGroundColor", &RenderSettings::ambientGroundColor);
  t.Default("ambientIntensity", &RenderSettings::ambientIntensity);
  t.Default("skybox", &RenderSettings::skybox);
  t.Default("sun", &RenderSettings::sun);
  t.Default("fog", &RenderSettings::fog);
  t.Default("fogMode", &RenderSettings::fogMode);
  t.Default("fogColor", &RenderSettings::fogColor);
  t.Default("fogDensity", &RenderSettings::fogDensity);
  t.Default("fogStartDistance", &RenderSettings::fogStartDistance);
  t.Default("fogEndDistance", &RenderSettings::fogEndDistance);
}

}  // namespace nk
