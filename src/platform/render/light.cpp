// Light registration and field table.
#include "platform/render/light.h"

#include "platform/core/transform.h"
#include "platform/render/render_registry.h"

namespace nk {

Vector3 Light::direction() const { return transform()->forward(); }

void Light::OnEnable() { RenderRegistryOf(this).lights.Add(this); }
void Light::OnDisable() { RenderRegistryOf(this).lights.Remove(this); }

void Light::Reflect(TypeBuilder<Light>& t) {
  t.Default("type", &Light::type);
  t.Default("color", &Light::color);
  t.Default("intensity", &Light::intensity);
  t.Default("range", &Light::range);
  t.Default("spotAngle", &Light::spotAngle);
  t.Default("shadows", &Light::shadows);
  t.Default("shadowStrength", &Light::shadowStrength);
}

NK_REGISTER_COMPONENT(Light)

}  // namespace nk
