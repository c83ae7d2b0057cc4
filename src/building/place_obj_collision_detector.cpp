// The ghost's overlap reports: blocked while any contact lasts, free again when one ends (a
// lasting second contact blocks it again at the next physics step).
#include "building/place_obj_collision_detector.h"

#include "building/object_placer.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace nk {

namespace {
// Trigger volumes (a set's part volume, trash areas, talk zones) mark places, not things in
// the way: a ghost inside one is not blocked.
bool IsVolume(const Collider* other) { return other && other->isTrigger; }
}  // namespace

void PlaceObjCollisionDetector::Reflect(TypeBuilder<PlaceObjCollisionDetector>& t) {
  t.Default("placeableMat", &PlaceObjCollisionDetector::placeableMat);
  t.Default("unplaceableMat", &PlaceObjCollisionDetector::unplaceableMat);
}

void PlaceObjCollisionDetector::Start() {
  meshes.clear();
  for (MeshRenderer* r : gameObject()->GetComponentsInChildren<MeshRenderer>(true)) meshes.emplace_back(r);
  shown_ = nullptr;  // a contact reported before now found no meshes to dress
}

void PlaceObjCollisionDetector::OnTriggerStay(Collider* other) {
  if (IsVolume(other)) return;
  if (ObjectPlacer* p = objPlacer.Get()) p->isGhostColliding = true;
  ShowLook(unplaceableMat.Get());
}

void PlaceObjCollisionDetector::OnTriggerExit(Collider*) {
  // A contact is kept per other object and names one of its colliders: a table's contact may
  // end naming its set's volume although the table's own box was what blocked. Whatever it
  // names, the contact is over; one still lasting blocks again at the next step.
  if (ObjectPlacer* p = objPlacer.Get()) p->isGhostColliding = false;
  ShowLook(placeableMat.Get());
}

void PlaceObjCollisionDetector::ShowLook(Material* look) {
  if (!look || shown_.Get() == look) return;
  shown_ = look;
  for (const auto& m : meshes) {
    MeshRenderer* r = m.Get();
    if (!r) continue;
    std::vector<Material*> slots(static_cast<size_t>(r->materialCount()), look);
    r->SetSharedMaterials(slots);
  }
}

NK_REGISTER_COMPONENT(PlaceObjCollisionDetector)

}  // namespace nk
