// NavMeshObstacle: registration with the navigation world and its box in world space.
#include "platform/nav/nav_mesh_obstacle.h"

#include "platform/core/game_object.h"
#include "platform/nav/navigation_world.h"

namespace nk {

void NavMeshObstacle::Reflect(TypeBuilder<NavMeshObstacle>& t) {
  t.Default("center", &NavMeshObstacle::center);
  t.Default("size", &NavMeshObstacle::size);
  t.Default("carving", &NavMeshObstacle::carving);
  t.Default("carvingMoveThreshold", &NavMeshObstacle::carvingMoveThreshold);
  t.ReadOnly("isCarved", &NavMeshObstacle::isCarved);
}
NK_REGISTER_COMPONENT(NavMeshObstacle)

NavBox NavMeshObstacle::WorldBox() const {
  const Transform* t = transform();
  NavBox b;
  b.center = t->TransformPoint(center);
  b.halfExtents = glm::abs(size * t->lossyScale()) * 0.5f;
  b.rotation = t->rotation();
  b.walkable = false;
  return b;
}

bool NavMeshObstacle::isCarved() const {
  World* w = gameObject() ? gameObject()->world() : nullptr;
  NavigationWorld* s = w ? w->FindService<NavigationWorld>() : nullptr;
  return s && s->IsCarved(this);
}

void NavMeshObstacle::OnEnable() {
  if (World* w = gameObject()->world()) w->Service<NavigationWorld>().RegisterObstacle(this);
}

void NavMeshObstacle::OnDisable() {
  World* w = gameObject()->world();
  if (NavigationWorld* s = w ? w->FindService<NavigationWorld>() : nullptr) s->UnregisterObstacle(this);
}

}  // namespace nk
