// Per-slot colour overrides for racks, cans and walls.
#include "shop/paint_tint.h"

#include "platform/render/material.h"
#include "platform/render/material_property_block.h"
#include "platform/render/renderer.h"

namespace nk::PaintTint {

void Apply(Renderer* renderer, int slot, const Color& color) {
  if (!renderer) return;
  MaterialPropertyBlock block;
  renderer->GetPropertyBlock(block, slot);
  block.SetColor(Material::BASE_COLOR, color);
  renderer->SetPropertyBlock(block, slot);
}

}  // namespace nk::PaintTint
