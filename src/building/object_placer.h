// ObjectPlacer: the ghost preview of a carried object at the point the player aims at, its
// turning, and putting the real object where the ghost stands.
#pragma once
#include <cstdint>
#include <functional>

#include "building/build_types.h"
#include "platform/core/component.h"
#include "platform/input/input_types.h"

namespace nk {

class BuildItem;
class Camera;
class Material;
class ObjectRemover;
class PlayerScript;

class ObjectPlacer : public Component {
  NK_COMPONENT(ObjectPlacer)
 public:
  static void Reflect(TypeBuilder<ObjectPlacer>& t);

  // Where the ghost goes when no allowed surface is aimed at: out of sight below the world.
  static constexpr Vector3 PARKED_POSITION{0, -100, 0};

  Ref<Camera> cam;  // the main camera when left empty
  Ref<BuildItem> objectToPlace;
  Ref<GameObject> heldObj;
  int groundAndTableLayer = 0;  // layer masks, from the scene
  int groundOnlyLayer = 0;
  int wallLayer = 0;
  int raycastLayers = 0;
  float maxPlaceDistance = 10;
  bool placeInScreenCenter = false;
  bool faceMe = false;
  float snapRotationAngle = 45;
  bool resetRotationAfterPlace = false;
  bool useContinuousRotation = false;
  float continuousRotationSpeed = 7;  // degrees per second
  Key toggleKey = Key::E;
  Key placeKey = Key::MouseLeft;
  // Cleared when the placer wakes in the scene: turning comes from the on-screen controls and
  // the desktop bindings (PlayerControls), not from raw keys.
  Key positiveRotateKey = Key::MouseRight;
  Key negativeRotateKey = Key::None;
  Ref<Material> placeableMat, unplaceableMat;
  BuildEvent OnGhostObjectCreation, OnGhostObjectDestroy, OnGhostObjectPlace;
  bool isActive = true;
  bool canPlace = false;
  bool isGhostColliding = false;
  bool isOnSurface = false;
  bool mouseIsNotOnUI = true;
  float objectSnapCurrentRotaion = 0;
  bool usingFakePivot = false;
  Ref<Transform> ghostObjInstance;  // the ghost, or its temporary base-pivot parent
  Ref<Transform> myTransform;
  Ref<PlayerScript> player;
  Ref<ObjectRemover> object_remover;  // may be empty
  // The menu road: what placing makes when there is nothing in the hands (the build menu sets
  // it); null refuses, and the ghost stays for another try.
  std::function<GameObject*(const BuildItem&)> menuRoad;

  Key ToggleKey() const { return toggleKey; }
  bool IsActive() const { return isActive; }
  bool IsRotPos() const { return isRotPos; }
  void SetIsRotPos(bool v) { isRotPos = v; }
  bool IsRotNeg() const { return isRotNeg; }
  void SetIsRotNeg(bool v) { isRotNeg = v; }

  void Toggle() { Toggle(!canPlace); }
  void Toggle(bool val);
  void Enable(bool val);
  void SetObjectToPlace(BuildItem* item, GameObject* obj);
  void SetObjectToPlaceAndCreateGhost(BuildItem* item);
  void PlaceGhostObject();
  void AddRotation(int mult, float amount);
  // One snap step either way (mult ±1): for on-screen buttons, which pass one argument.
  void AddRotationStep(int mult) { AddRotation(mult, snapRotationAngle); }
  void SetIsMouseNotOnUI(bool value) { mouseIsNotOnUI = value; }
  void SetPlaceMode(PlaceMode pm);
  void SetRotaionMode(RotationMode rm);
  void SetSnapAngle(float angle) { snapRotationAngle = angle; }

  // The ghost's own object (below the pivot parent when there is one), or null.
  GameObject* GhostObject() const;

  // The yaw in [0, 360) that turns `other`'s front towards `target`.
  static float GetFaceToRotation(const Transform* target, const Transform* other);
  // Whether the item's pivot already sits at the bottom (z: at the back) of its drawn shape;
  // otherwise `pivotOffset` is the pivot's offset from the shape's centre.
  static bool isPivotInBase(GameObject* item, Vector3& pivotOffset);
  static bool isPivotInZBase(GameObject* item, Vector3& pivotOffset);

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void CreateGhostObject();
  void DestroyGhostObject();
  void MoveGhostObject();
  void AlignGhostToSurface(Transform* item, const Vector3& hitNormal);
  Transform* CreateBasePivot(GameObject* item, const Vector3& pivotOffset, bool isWallObj);
  bool IsWallItem() const;
  uint32_t AllowedSurfaces() const;

  bool isRotPos = false;
  bool isRotNeg = false;
};

}  // namespace nk
