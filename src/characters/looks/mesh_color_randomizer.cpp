// MeshColorRandomizer: picks a skin, hair or custom colour and paints it as "_BaseColor".
#include "characters/looks/mesh_color_randomizer.h"

#include "characters/looks/look_paint.h"
#include "characters/looks/random_color_manager.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace nk {

void MeshColorRandomizer::Reflect(TypeBuilder<MeshColorRandomizer>& t) {
  t.Default("type", &MeshColorRandomizer::type);
  t.Default("customColors", &MeshColorRandomizer::customColors);
  t.Default("mesh", &MeshColorRandomizer::mesh);
  t.Default("skinnedMesh", &MeshColorRandomizer::skinnedMesh);
  t.Default("materialIndex", &MeshColorRandomizer::materialIndex);
  t.Default("_colorToApply", &MeshColorRandomizer::_colorToApply);
  t.Property("ColorToApply", &MeshColorRandomizer::ColorToApply, &MeshColorRandomizer::SetColorToApply);
  t.Method("SetColor", &MeshColorRandomizer::SetColor);
}
NK_REGISTER_COMPONENT(MeshColorRandomizer)

void MeshColorRandomizer::Start() { SetColor(); }

void MeshColorRandomizer::SetColor() {
  switch (type) {
    case ColorType::Custom:
      if (!customColors.empty())
        _colorToApply = customColors[Random::Stream(looks::STREAM).Range(0, static_cast<int>(customColors.size()))];
      break;
    case ColorType::Skin:
    case ColorType::Hair:
      // Outside a café scene there is no shared palette: the colour stays white.
      if (RandomColorManager* palettes = RandomColorManager::Current())
        _colorToApply = type == ColorType::Skin ? palettes->GetRandomSkinColor() : palettes->GetRandomHairColor();
      break;
  }
  looks::PaintColor(looks::Target(mesh, skinnedMesh), materialIndex, _colorToApply);
}

}  // namespace nk
