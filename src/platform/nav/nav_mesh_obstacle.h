// NavMeshObstacle: a box (centre and size in the object's space) carved out of the navmesh while
// the component is enabled and its object active, carved again when the object has moved; or,
// not carving, a moving body in the walkers' crowd.
#pragma once
#include "platform/core/component.h"
#include "platform/math/math.h"
#include "platform/nav/nav_types.h"

namespace nk {

class NavMeshObstacle : public Component {
  NK_COMPONENT(NavMeshObstacle)

 public:
  static void Reflect(TypeBuilder<NavMeshObstacle>& t);

  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};
  // A carving obstacle cuts its box out of the mesh and walkers steer round the hole. One that
  // does not carve stands in the crowd as a body as wide as the box, moving with its object (the
  // player): walkers steer round it, or wait where there is no way round.
  bool carving = true;
  // Moves smaller than this (metres, from where it was carved) keep the old carve.
  float carvingMoveThreshold = 0.1f;

  // The box in world space.
  NavBox WorldBox() const;
  // Its carve has reached the mesh.
  bool isCarved() const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace nk
