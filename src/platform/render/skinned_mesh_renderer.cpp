// Skinned renderer bounds (from the root bone) and field table.
#include "platform/render/skinned_mesh_renderer.h"

namespace nk {

Bounds SkinnedMeshRenderer::localBounds() const {
  Vector3 s = localBoundsOverride.size();
  if (s.x != 0 || s.y != 0 || s.z != 0) return localBoundsOverride;
  return sharedMesh ? sharedMesh->bounds() : Bounds();
}

Bounds SkinnedMeshRenderer::bounds() const {
  const Transform* origin = rootBone ? rootBone.Get() : transform();
  Bounds local = localBounds();
  return origin ? local.Transformed(origin->localToWorldMatrix()) : local;
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
  t.Field("mesh", &SkinnedMeshRenderer::sharedMesh);
  ReflectRenderer(t, true);
  t.Default("rootBone", &SkinnedMeshRenderer::rootBone);
  t.Default("bones", &SkinnedMeshRenderer::bones);
  t.Default("localBounds", &SkinnedMeshRenderer::localBoundsOverride);
}

NK_REGISTER_COMPONENT(SkinnedMeshRenderer)

}  // namespace nk
