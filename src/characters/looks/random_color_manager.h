// RandomColorManager: the café's shared skin and hair palettes, reached through
// GameManager.randomColorManager; each character's skin and hair randomizers draw from them.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class RandomColorManager : public Component {
  NK_COMPONENT(RandomColorManager)

 public:
  static void Reflect(TypeBuilder<RandomColorManager>& t);

  std::vector<Color> skinColors;
  std::vector<Color> hairColors;

  // A random entry of the palette; white when it is empty.
  Color GetRandomSkinColor() const;
  Color GetRandomHairColor() const;

  // The café scene's manager, or null outside one (no GameManager, or none set on it).
  static RandomColorManager* Current();
};

}  // namespace nk
