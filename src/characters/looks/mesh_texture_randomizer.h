// MeshTextureRandomizer: puts one random texture (a shirt print, say) on listed material slots.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class MeshRenderer;
class SkinnedMeshRenderer;
class Texture;

class MeshTextureRandomizer : public Component {
  NK_COMPONENT(MeshTextureRandomizer)

 public:
  static void Reflect(TypeBuilder<MeshTextureRandomizer>& t);

  std::vector<Ref<Texture>> textures;
  Ref<MeshRenderer> mesh;
  Ref<SkinnedMeshRenderer> skinnedMesh;
  std::vector<int> materialIndex;

  // Chooses a texture and sets it as "_BaseMap" of every listed slot.
  void SetTexture();

  void Start() override;
};

}  // namespace nk
