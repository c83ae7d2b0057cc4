// MeshTextureRandomizer: one random texture on every listed slot.
#include "characters/looks/mesh_texture_randomizer.h"

#include "characters/looks/look_paint.h"
#include "platform/core/random.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/texture.h"

namespace nk {

void MeshTextureRandomizer::Reflect(TypeBuilder<MeshTextureRandomizer>& t) {
  t.Default("textures", &MeshTextureRandomizer::textures);
  t.Default("mesh", &MeshTextureRandomizer::mesh);
  t.Default("skinnedMesh", &MeshTextureRandomizer::skinnedMesh);
  t.Default("materialIndex", &MeshTextureRandomizer::materialIndex);
  t.Method("SetTexture", &MeshTextureRandomizer::SetTexture);
}
NK_REGISTER_COMPONENT(MeshTextureRandomizer)

void MeshTextureRandomizer::Start() { SetTexture(); }

void MeshTextureRandomizer::SetTexture() {
  if (textures.empty()) return;
  Texture* pick = textures[Random::Stream(looks::STREAM).Range(0, static_cast<int>(textures.size()))].Get();
  looks::PaintTexture(looks::Target(mesh, skinnedMesh), materialIndex, pick);
}

}  // namespace nk
