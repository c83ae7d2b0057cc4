// MeshColorRandomizerPaketan: dresses a character in one matching set of colours (shirt and
// trousers, say): palette colour i goes to listed material slot i.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

class MeshRenderer;
class SkinnedMeshRenderer;

// One palette of the set.
struct ColorPaket {
  static constexpr std::string_view StaticTypeName() { return "ColorPaket"; }
  static void Reflect(TypeBuilder<ColorPaket>& t);
  std::vector<Color> colors;
};

class MeshColorRandomizerPaketan : public Component {
  NK_COMPONENT(MeshColorRandomizerPaketan)

 public:
  static void Reflect(TypeBuilder<MeshColorRandomizerPaketan>& t);

  Ref<MeshRenderer> mesh;
  Ref<SkinnedMeshRenderer> skinnedMesh;
  std::vector<int> materialIndex;
  std::vector<ColorPaket> paketColors;
  // The palette chosen.
  std::vector<Color> colorsToApply;

  // Chooses a palette and paints as many slots as both lists cover.
  void SetColors();

  void Start() override;
};

}  // namespace nk
