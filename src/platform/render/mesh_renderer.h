// MeshRenderer: draws a shared mesh with one material per sub-mesh slot.
#pragma once
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace nk {

class MeshRenderer : public Renderer {
  NK_COMPONENT(MeshRenderer)

 public:
  Ref<Mesh> mesh;

  Bounds bounds() const override;
  Bounds localBounds() const override;

  static void Reflect(TypeBuilder<MeshRenderer>& t);
};

}  // namespace nk
