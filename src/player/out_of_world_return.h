// OutOfWorldReturn: the scene's floor level for lost objects. A pickable that falls below it
// (through a gap in the scenery, or off the edge of the world) is put back at the nearest of
// the shop's delivery points, as if delivered again.
#pragma once
#include "core/scene_instance.h"

namespace nk {

class GameObject;

class OutOfWorldReturn : public SceneInstance<OutOfWorldReturn> {
  NK_COMPONENT(OutOfWorldReturn)
 public:
  // Used when the scene has no OutOfWorldReturn: far below anything a scene stands on.
  static constexpr float DEFAULT_FLOOR_LEVEL = -10;

  // Height (metres) below which an object is lost.
  float floorLevel = DEFAULT_FLOOR_LEVEL;

  // The current scene's floor level, or the default.
  static float FloorLevel();
  // Puts `go` at rest on the shop's delivery point nearest to it; false (and left where it
  // is) when the scene has no delivery point.
  static bool PutBack(GameObject* go);

  static void Reflect(TypeBuilder<OutOfWorldReturn>& t);
};

}  // namespace nk
