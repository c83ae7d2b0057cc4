// The placer's ghost: made from the item's ghost template, given a base pivot when its own
// pivot is not at the bottom (or back) of its shape, and removed again.
#include <cmath>

#include "building/object_placer.h"
#include "building/pivot_helper.h"
#include "building/place_obj_collision_detector.h"
#include "core/build_item.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"

namespace nk {

namespace {

constexpr const char* GHOST_LAYER = "ObjectGhost";
constexpr const char* GHOST_TAG = "Untagged";
constexpr const char* PIVOT_PARENT_NAME = "Temp_Ghost_Pivot_Parent";
// A pivot this close to the bottom (in half-heights) counts as being at the bottom.
constexpr float BASE_PIVOT_SHARE = 9.0f / 10.0f;

// The renderer whose bounds stand for the item's shape: the first mesh renderer, else the first
// skinned one.
Renderer* ShapeRenderer(GameObject* item) {
  if (!item) return nullptr;
  if (auto* m = item->GetComponentInChildren<MeshRenderer>(true)) return m;
  return item->GetComponentInChildren<SkinnedMeshRenderer>(true);
}

// axis 1: y (floor items), 2: z (wall items).
bool PivotAtBase(GameObject* item, Vector3& offset, int axis) {
  Renderer* r = ShapeRenderer(item);
  if (!r) {
    Log::Error("ObjectPlacer", "No mesh renderer found!");
    offset = {0, 0, 0};
    return false;
  }
  Bounds b = r->bounds();
  float extent = b.extents[axis];
  Vector3 d = item->transform()->position() - b.center;
  if (glm::length(d) >= extent * BASE_PIVOT_SHARE && d[axis] < 0) {
    offset = {0, 0, 0};
    return true;
  }
  offset = d;
  return false;
}

}  // namespace

bool ObjectPlacer::isPivotInBase(GameObject* item, Vector3& pivotOffset) { return PivotAtBase(item, pivotOffset, 1); }

bool ObjectPlacer::isPivotInZBase(GameObject* item, Vector3& pivotOffset) { return PivotAtBase(item, pivotOffset, 2); }

float ObjectPlacer::GetFaceToRotation(const Transform* target, const Transform* other) {
  if (!target || !other) {
    Log::Error("ObjectPlacer", "GetFaceToRotaion can't have null parameters");
    return 0;
  }
  Vector3 d = target->position() - other->position();
  if (glm::length(d) < 1e-6f) return 0;
  return math::EulerAngles(math::LookRotation(glm::normalize(d))).y;
}

GameObject* ObjectPlacer::GhostObject() const {
  Transform* g = ghostObjInstance.Get();
  if (!g) return nullptr;
  if (usingFakePivot && g->childCount() > 0) return g->GetChild(0)->gameObject();
  return g->gameObject();
}

void ObjectPlacer::CreateGhostObject() {
  DestroyGhostObject();
  // A ghost destroyed while it overlapped something never reports the end of that contact;
  // every new ghost starts free.
  isGhostColliding = false;
  BuildItem* item = objectToPlace.Get();
  GameObject* templ = item ? item->ghostCache.Get() : nullptr;
  if (!templ) {
    Log::Error("ObjectPlacer", "No item to instantiate! Aborting ghost creation.");
    return;
  }
  World& world = *gameObject()->world();
  GameObject* ghost = world.Instantiate(templ, transform()->position(), math::Identity());
  if (!ghost) return;
  ghost->SetTag(GHOST_TAG);
  int layer = Layers::NameToLayer(GHOST_LAYER);
  if (layer >= 0) {
    ghost->SetLayer(layer);
    for (Transform* child : ghost->transform()->children()) child->gameObject()->SetLayer(layer);
  }
  auto* detector = ghost->AddComponent<PlaceObjCollisionDetector>();
  detector->objPlacer = this;
  detector->placeableMat = placeableMat;
  detector->unplaceableMat = unplaceableMat;
  auto* body = ghost->GetComponent<Rigidbody>();
  if (!body) body = ghost->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  ghostObjInstance = ghost->transform();
  if (resetRotationAfterPlace) objectSnapCurrentRotaion = 0;

  usingFakePivot = false;
  Vector3 offset{0, 0, 0};
  bool wall = item->isWallObject;
  bool atBase = wall ? isPivotInZBase(ghost, offset) : isPivotInBase(ghost, offset);
  if (!atBase) {
    Transform* parent = CreateBasePivot(ghost, offset, wall);
    if (!parent) {
      // Without a shape there is nothing to show where the item would go.
      world.Destroy(ghost);
      ghostObjInstance = nullptr;
      return;
    }
    ghostObjInstance = parent;
    usingFakePivot = true;
  }
  OnGhostObjectCreation.Invoke();
}

Transform* ObjectPlacer::CreateBasePivot(GameObject* item, const Vector3& pivotOffset, bool isWallObj) {
  Renderer* r = ShapeRenderer(item);
  if (!r) {
    Log::Error("ObjectPlacer", "No renderers found!");
    return nullptr;
  }
  GameObject* parent = gameObject()->world()->CreateGameObject(PIVOT_PARENT_NAME);
  parent->transform()->SetPositionAndRotation({0, 0, 0}, math::Identity());
  parent->AddComponent<PivotHelper>();
  Vector3 e = r->bounds().extents;
  item->transform()->SetParent(parent->transform(), true);
  if (isWallObj) item->transform()->SetLocalPosition({pivotOffset.x, pivotOffset.y, pivotOffset.z + e.z});
  else item->transform()->SetLocalPosition({pivotOffset.x, pivotOffset.y + e.y, pivotOffset.z});
  return parent->transform();
}

void ObjectPlacer::DestroyGhostObject() {
  Transform* g = ghostObjInstance.Get();
  if (!g) return;
  gameObject()->world()->Destroy(g->gameObject());
  ghostObjInstance = nullptr;
  OnGhostObjectDestroy.Invoke();
}

}  // namespace nk
