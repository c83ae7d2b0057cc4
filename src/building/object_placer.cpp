// The placer's controls, aiming, turning and placing. The ghost's making and its base pivot
// live in object_placer_ghost.cpp.
#include "building/object_placer.h"

#include "building/object_remover.h"
#include "building/pivot_helper.h"
#include "core/build_item.h"
#include "core/check_layer_in_layer_mask.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "player/player_script.h"

namespace nk {

void ObjectPlacer::Reflect(TypeBuilder<ObjectPlacer>& t) {
  t.Default("cam", &ObjectPlacer::cam);
  t.Field("groundAndTableLayer", &ObjectPlacer::groundAndTableLayer);
  t.Field("groundOnlyLayer", &ObjectPlacer::groundOnlyLayer);
  t.Field("wallLayer", &ObjectPlacer::wallLayer);
  t.Field("raycastLayers", &ObjectPlacer::raycastLayers);
  t.Default("maxPlaceDistance", &ObjectPlacer::maxPlaceDistance);
  t.Default("placeInScreenCenter", &ObjectPlacer::placeInScreenCenter);
  t.Default("faceMe", &ObjectPlacer::faceMe);
  t.Default("snapRotationAngle", &ObjectPlacer::snapRotationAngle);
  t.Default("resetRotationAfterPlace", &ObjectPlacer::resetRotationAfterPlace);
  t.Default("useContinuousRotation", &ObjectPlacer::useContinuousRotation);
  t.Default("continuousRotationSpeed", &ObjectPlacer::continuousRotationSpeed);
  t.Default("toggleKey", &ObjectPlacer::toggleKey);
  t.Default("placeKey", &ObjectPlacer::placeKey);
  t.Field("placeableMat", &ObjectPlacer::placeableMat);
  t.Field("unplaceableMat", &ObjectPlacer::unplaceableMat);
  t.Default("isActive", &ObjectPlacer::isActive);
  t.ReadOnly("canPlace", [](const ObjectPlacer* p) { return p->canPlace; });
  t.ReadOnly("isGhostColliding", [](const ObjectPlacer* p) { return p->isGhostColliding; });
  t.ReadOnly("isOnSurface", [](const ObjectPlacer* p) { return p->isOnSurface; });
  t.ReadOnly("objectSnapCurrentRotaion", [](const ObjectPlacer* p) { return p->objectSnapCurrentRotaion; });
  t.Property("IsRotPos", &ObjectPlacer::IsRotPos, &ObjectPlacer::SetIsRotPos);
  t.Property("IsRotNeg", &ObjectPlacer::IsRotNeg, &ObjectPlacer::SetIsRotNeg);
  t.Method("Toggle", static_cast<void (ObjectPlacer::*)(bool)>(&ObjectPlacer::Toggle));
  t.Method("Enable", &ObjectPlacer::Enable);
  t.Method("PlaceGhostObject", &ObjectPlacer::PlaceGhostObject);
  t.Method("AddRotationStep", &ObjectPlacer::AddRotationStep);
  t.Method("SetIsMouseNotOnUI", &ObjectPlacer::SetIsMouseNotOnUI);
  t.Method("SetPlaceMode", &ObjectPlacer::SetPlaceMode);
  t.Method("SetRotaionMode", &ObjectPlacer::SetRotaionMode);
  t.Method("SetSnapAngle", &ObjectPlacer::SetSnapAngle);
}

// ---------------------------------------------------------------- set-up

void ObjectPlacer::Awake() {
  positiveRotateKey = Key::None;
  negativeRotateKey = Key::None;
}

void ObjectPlacer::Start() {
  if (!cam) cam = Camera::main();
  if (!cam) Log::Error("ObjectPlacer", "Missing cam, please assign it!");
  myTransform = transform();
  player = GetComponent<PlayerScript>();
  object_remover = GetComponent<ObjectRemover>();
  if (faceMe && useContinuousRotation) {
    Log::Error("ObjectPlacer", "Settings conflict, faceMe mode can't be enabled in continuous rotation");
    faceMe = false;
  }
}

// ---------------------------------------------------------------- operations

void ObjectPlacer::Toggle(bool val) {
  canPlace = val;
  if (!val) {
    DestroyGhostObject();
    return;
  }
  if (ObjectRemover* remover = object_remover.Get()) remover->Activate(false);
  CreateGhostObject();
}

void ObjectPlacer::Enable(bool val) {
  isActive = val;
  Toggle(false);
}

void ObjectPlacer::SetObjectToPlace(BuildItem* item, GameObject* obj) {
  if (!item || !item->isValid()) {
    Log::Error("ObjectPlacer", "Invalid item!");
    return;
  }
  objectToPlace = item;
  heldObj = obj;
}

void ObjectPlacer::SetObjectToPlaceAndCreateGhost(BuildItem* item) {
  if (!item || !item->isValid()) {
    Log::Error("ObjectPlacer", "invalid Item!");
    return;
  }
  SetObjectToPlace(item, nullptr);
  CreateGhostObject();
}

void ObjectPlacer::AddRotation(int mult, float amount) { objectSnapCurrentRotaion += static_cast<float>(mult) * amount; }

void ObjectPlacer::SetPlaceMode(PlaceMode pm) {
  if (pm == PlaceMode::mousePos) placeInScreenCenter = false;
  else if (pm == PlaceMode::screenCenter) placeInScreenCenter = true;
}

void ObjectPlacer::SetRotaionMode(RotationMode rm) {
  switch (rm) {
    case RotationMode::continuous:
      faceMe = false;
      useContinuousRotation = true;
      break;
    case RotationMode::facePlacer:
      useContinuousRotation = false;
      faceMe = true;
      break;
    case RotationMode::snap:
      faceMe = false;
      useContinuousRotation = false;
      break;
  }
}

// ---------------------------------------------------------------- each frame

void ObjectPlacer::Update() {
  if (Input::GetKeyDown(toggleKey) && isActive) Toggle();
  if (!canPlace) return;
  if (Input::GetKeyDown(placeKey) && mouseIsNotOnUI) PlaceGhostObject();
  // Placing may have handed the object over and switched the placer off.
  if (!canPlace || !enabled()) return;
  if (!faceMe) {
    if (useContinuousRotation) {
      float step = continuousRotationSpeed * Time::deltaTime();
      if (Input::GetKey(positiveRotateKey) || isRotPos) objectSnapCurrentRotaion += step;
      if (Input::GetKey(negativeRotateKey) || isRotNeg) objectSnapCurrentRotaion -= step;
    } else {
      if (Input::GetKeyDown(positiveRotateKey)) objectSnapCurrentRotaion += snapRotationAngle;
      if (Input::GetKeyDown(negativeRotateKey)) objectSnapCurrentRotaion -= snapRotationAngle;
    }
  }
  if (ghostObjInstance) {
    MoveGhostObject();
    if (faceMe) objectSnapCurrentRotaion = GetFaceToRotation(myTransform.Get(), ghostObjInstance.Get());
  }
}

bool ObjectPlacer::IsWallItem() const { return objectToPlace && objectToPlace->isWallObject; }

uint32_t ObjectPlacer::AllowedSurfaces() const {
  if (IsWallItem()) return static_cast<uint32_t>(wallLayer);
  if (objectToPlace && objectToPlace->notPlaceableOnTable) return static_cast<uint32_t>(groundOnlyLayer);
  return static_cast<uint32_t>(groundAndTableLayer);
}

void ObjectPlacer::MoveGhostObject() {
  Transform* ghost = ghostObjInstance.Get();
  if (!ghost) return;
  Ray ray;
  bool aimed = false;
  if (Camera* c = cam.Get()) {
    if (placeInScreenCenter) ray = Ray(c->transform()->position(), c->transform()->forward());
    else ray = c->ScreenPointToRay(Input::mousePosition());
    aimed = true;
  }
  RaycastHit hit;
  bool struck = aimed && Physics::Raycast(ray.origin, ray.direction, maxPlaceDistance,
                                          static_cast<uint32_t>(raycastLayers), &hit);
  GameObject* surface = struck ? hit.gameObject() : nullptr;
  if (surface && CheckLayerInLayerMask::CheckLayer(AllowedSurfaces(), surface->layer())) {
    ghost->SetPosition(hit.point);
    AlignGhostToSurface(ghost, hit.normal);
    isOnSurface = true;
  } else {
    ghost->SetPosition(PARKED_POSITION);
    isOnSurface = false;
  }
}

namespace {
// The shortest turn that carries direction `from` onto `to` (both of unit length).
Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
  float d = glm::dot(from, to);
  if (d < -0.9999f) {
    // Opposite: half a turn about any axis square to `from`.
    Vector3 axis = glm::cross(from, math::Right());
    if (glm::length(axis) < 1e-4f) axis = glm::cross(from, math::Up());
    axis = glm::normalize(axis);
    return Quaternion(0, axis.x, axis.y, axis.z);
  }
  Vector3 c = glm::cross(from, to);
  return glm::normalize(Quaternion(1 + d, c.x, c.y, c.z));
}
}  // namespace

void ObjectPlacer::AlignGhostToSurface(Transform* item, const Vector3& hitNormal) {
  if (!item) return;
  Vector3 n = math::Normalized(hitNormal);
  if (glm::length(n) < 0.5f) n = math::Up();
  // The extra turn is about the item's own axis, applied first in its own frame.
  if (IsWallItem()) item->SetRotation(FromToRotation(math::Forward(), n) * math::Euler(0, 0, objectSnapCurrentRotaion));
  else item->SetRotation(FromToRotation(math::Up(), n) * math::Euler(0, objectSnapCurrentRotaion, 0));
}

void ObjectPlacer::PlaceGhostObject() {
  if (isGhostColliding || !isOnSurface) return;
  if (!ghostObjInstance) {
    Log::Error("ObjectPlacer", "Unable to spawn object, ghost reference is null!");
    return;
  }
  // The menu road makes the object only now (bought, in the café); a refusal keeps the ghost.
  bool fromMenu = !heldObj;
  if (fromMenu) {
    GameObject* made = menuRoad && objectToPlace ? menuRoad(*objectToPlace) : nullptr;
    if (!made) return;
    heldObj = made;
  }
  if (usingFakePivot) {
    if (auto* helper = ghostObjInstance->gameObject()->GetComponent<PivotHelper>()) ghostObjInstance = helper->DeletePivot();
    usingFakePivot = false;
  }
  Transform* ghost = ghostObjInstance.Get();
  if (!ghost || !heldObj) return;
  GameObject* held = heldObj.Get();
  held->transform()->SetPositionAndRotation(ghost->position(), ghost->rotation());
  GameManager* gm = GameManager::Instance();
  // Without a café, a menu-made object stays where the menu put it.
  Transform* parent = gm && gm->WarnetItemParent ? gm->WarnetItemParent.Get() : fromMenu ? held->transform()->parent() : nullptr;
  held->transform()->SetParent(parent, true);
  bool wall = IsWallItem();
  if (wall)
    if (auto* body = held->GetComponent<Rigidbody>()) body->isKinematic = true;
  gameObject()->world()->Destroy(ghost->gameObject());
  ghostObjInstance = nullptr;
  OnGhostObjectPlace.Invoke();
  CreateGhostObject();
  if (fromMenu) {
    // The menu keeps placing the same item until it is closed.
    heldObj = nullptr;
    return;
  }
  if (PlayerScript* p = player.Get()) p->PlaceObject(held, wall);
}

NK_REGISTER_COMPONENT(ObjectPlacer)

}  // namespace nk
