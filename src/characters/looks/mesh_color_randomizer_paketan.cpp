// MeshColorRandomizerPaketan: one random palette painted slot by slot.
#include "characters/looks/mesh_color_randomizer_paketan.h"

#include <algorithm>

#include "characters/looks/look_paint.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace nk {

void ColorPaket::Reflect(TypeBuilder<ColorPaket>& t) { t.Default("colors", &ColorPaket::colors); }

void MeshColorRandomizerPaketan::Reflect(TypeBuilder<MeshColorRandomizerPaketan>& t) {
  t.Default("mesh", &MeshColorRandomizerPaketan::mesh);
  t.Default("skinnedMesh", &MeshColorRandomizerPaketan::skinnedMesh);
  t.Default("materialIndex", &MeshColorRandomizerPaketan::materialIndex);
  t.Default("paketColors", &MeshColorRandomizerPaketan::paketColors);
  t.Default("colorsToApply", &MeshColorRandomizerPaketan::colorsToApply);
  t.Method("SetColors", &MeshColorRandomizerPaketan::SetColors);
}
NK_REGISTER_COMPONENT(MeshColorRandomizerPaketan)

void MeshColorRandomizerPaketan::Start() { SetColors(); }

void MeshColorRandomizerPaketan::SetColors() {
  if (paketColors.empty()) return;
  const int pick = Random::Stream(looks::STREAM).Range(0, static_cast<int>(paketColors.size()));
  colorsToApply = paketColors[pick].colors;
  Renderer* r = looks::Target(mesh, skinnedMesh);
  const size_t n = std::min(materialIndex.size(), colorsToApply.size());
  for (size_t i = 0; i < n; ++i) looks::PaintColor(r, {materialIndex[i]}, colorsToApply[i]);
}

}  // namespace nk
