// SkinnedMeshRenderer: a character's mesh bent by bones. Headless it keeps the bones and the
// bounds; the desktop app poses the bones from the animator's state and time.
#pragma once
#include <vector>

#include "platform/core/transform.h"
#include "platform/render/mesh.h"
#include "platform/render/renderer.h"

namespace nk {

class SkinnedMeshRenderer : public Renderer {
  NK_COMPONENT(SkinnedMeshRenderer)

 public:
  Ref<Mesh> sharedMesh;
  // The bone the bounds move with; the renderer's own transform when empty.
  Ref<Transform> rootBone;
  std::vector<Ref<Transform>> bones;
  // Bounds around every pose, in the root bone's space; a zero box means the mesh's own bounds.
  Bounds localBoundsOverride;

  Bounds bounds() const override;
  Bounds localBounds() const override;

  static void Reflect(TypeBuilder<SkinnedMeshRenderer>& t);
};

}  // namespace nk
