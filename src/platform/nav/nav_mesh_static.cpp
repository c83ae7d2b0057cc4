// NavMeshStatic: gathering the navmesh's source boxes from the marked objects.
#include "platform/nav/nav_mesh_static.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"

namespace nk {

void NavMeshStatic::Reflect(TypeBuilder<NavMeshStatic>& t) { t.Default("walkable", &NavMeshStatic::walkable); }
NK_REGISTER_COMPONENT(NavMeshStatic)

std::vector<NavBox> NavMeshStatic::GatherBoxes(const World& world) {
  std::vector<NavBox> out;
  for (NavMeshStatic* s : world.FindObjectsOfType<NavMeshStatic>())
    if (s->isActiveAndEnabled()) s->AppendBoxes(out);
  return out;
}

namespace {

// The object's solid box colliders and those of its children, down to children that carry a
// marker of their own (they are gathered with their own settings).
void Collect(const GameObject* go, bool walkable, std::vector<NavBox>& out) {
  for (BoxCollider* c : go->GetComponents<BoxCollider>()) {
    if (!c->isActiveAndEnabled() || c->isTrigger) continue;
    OrientedBox b = c->worldBox();
    NavBox n;
    n.center = b.center;
    n.halfExtents = b.halfExtents;
    n.rotation = b.rotation;
    n.walkable = walkable;
    out.push_back(n);
  }
  for (Transform* child : go->transform()->children()) {
    const GameObject* g = child->gameObject();
    if (!g->activeInHierarchy() || g->GetComponent<NavMeshStatic>()) continue;
    Collect(g, walkable, out);
  }
}

}  // namespace

void NavMeshStatic::AppendBoxes(std::vector<NavBox>& out) const { Collect(gameObject(), walkable, out); }

}  // namespace nk
