// NavMeshStatic: marks an object whose solid box colliders (its own and its children's) the
// navmesh is built from: floors, walls, fixed furniture. Read once, when the navmesh is built.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/nav/nav_types.h"

namespace nk {

class World;

class NavMeshStatic : public Component {
  NK_COMPONENT(NavMeshStatic)

 public:
  static void Reflect(TypeBuilder<NavMeshStatic>& t);

  // Floors are walkable; walls and furniture only block, so their tops do not become islands
  // agents could be snapped onto.
  bool walkable = true;

  // The boxes of every active, enabled NavMeshStatic in the world's loaded live scenes.
  static std::vector<NavBox> GatherBoxes(const World& world);
  // This object's boxes, with those of children that have no marker of their own.
  void AppendBoxes(std::vector<NavBox>& out) const;
};

}  // namespace nk
