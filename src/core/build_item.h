// BuildItem: the catalogue record of a placeable object; its asset id is the name placed objects
// are saved under.
#pragma once
#include <string>

#include "platform/core/asset.h"
#include "platform/core/game_object.h"

namespace nk {

class BuildItem : public Asset {
  NK_ASSET(BuildItem)
 public:
  std::string Name;                  // display label
  std::string UiPicture;             // sprite id for the build menu
  Ref<GameObject> Template;          // the real object
  Ref<GameObject> ghostCache;        // its ghost: trigger colliders and mesh renderers only
  bool notPlaceableOnTable = false;  // floor only
  bool isWallObject = false;         // hangs on walls
  int wishingWellPoint = 0;          // awarded when thrown into the wishing well

  // False only without a template; a missing name or ghost is logged but still valid.
  bool isValid() const;

  static void Reflect(TypeBuilder<BuildItem>& t);
};

}  // namespace nk
