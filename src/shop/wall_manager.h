// WallManager: every paintable wall of the café; puts the saved paint back at scene start and
// hands the walls' paint to the save record.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace nk {

class PaintableWallScript;

class WallManager : public Component {
  NK_COMPONENT(WallManager)
 public:
  static void Reflect(TypeBuilder<WallManager>& t);
  // The walls that count for the painting quest.
  static inline const std::vector<std::string> QUEST_WALLS_ID{"wall-top-quest", "wall-kiri-quest", "wall-kanan-quest",
                                                              "wall-belakang-quest"};

  std::vector<Ref<PaintableWallScript>> _walls;

  void LoadWallPaint();
  void SaveWallPaint();
  // The first wall with the id, or null.
  PaintableWallScript* FindWall(const std::string& id) const;
};

}  // namespace nk
