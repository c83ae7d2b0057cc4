// Mesh renderer bounds and field table.
#include "platform/render/mesh_renderer.h"

#include "platform/core/transform.h"

namespace nk {

Bounds MeshRenderer::localBounds() const { return mesh ? mesh->bounds() : Bounds(); }

Bounds MeshRenderer::bounds() const {
  Bounds local = localBounds();
  if (!transform()) return local;
  return local.Transformed(transform()->localToWorldMatrix());
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
  t.Field("mesh", &MeshRenderer::mesh);
  ReflectRenderer(t, true);
}

NK_REGISTER_COMPONENT(MeshRenderer)

}  // namespace nk
