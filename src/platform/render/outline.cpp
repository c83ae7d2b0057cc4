// Outline markers: registration and colour choice.
#include "platform/render/outline.h"

#include "platform/render/outline_effect.h"
#include "platform/render/render_registry.h"

namespace nk {

Color Outline::ColorUnder(const OutlineEffect* effect) const {
  return useEffectColor && effect ? effect->lineColor : outlineColor;
}

void Outline::OnEnable() { RenderRegistryOf(this).outlines.Add(this); }
void Outline::OnDisable() { RenderRegistryOf(this).outlines.Remove(this); }

void Outline::Reflect(TypeBuilder<Outline>& t) {
  t.Default("mode", &Outline::mode);
  t.Default("outlineColor", &Outline::outlineColor);
  t.Default("outlineWidth", &Outline::outlineWidth);
  t.Default("useEffectColor", &Outline::useEffectColor);
}

NK_REGISTER_COMPONENT(Outline)

}  // namespace nk
