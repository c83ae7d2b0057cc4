// MeshColorRandomizer: colours listed material slots of one renderer at start — skin or hair
// from the café's shared palettes, or a colour of its own list.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

class MeshRenderer;
class SkinnedMeshRenderer;

enum class ColorType { Skin = 0, Hair = 1, Custom = 2 };
NK_DESCRIBE_ENUM(ColorType, Skin, Hair, Custom)

class MeshColorRandomizer : public Component {
  NK_COMPONENT(MeshColorRandomizer)

 public:
  static void Reflect(TypeBuilder<MeshColorRandomizer>& t);

  ColorType type = ColorType::Custom;
  std::vector<Color> customColors;
  // Painted: `mesh`, or `skinnedMesh` when `mesh` is not set.
  Ref<MeshRenderer> mesh;
  Ref<SkinnedMeshRenderer> skinnedMesh;
  std::vector<int> materialIndex;
  // The colour chosen (white until then, and where there is nothing to choose from).
  Color _colorToApply = Color::White();

  Color ColorToApply() const { return _colorToApply; }
  void SetColorToApply(Color c) { _colorToApply = c; }

  // Chooses the colour and paints the listed slots.
  void SetColor();

  void Start() override;
};

}  // namespace nk
