// The hands: start-up, the crosshair, picking up, throwing, placing and the restore of what
// left the hands. The punch is in player_punch.cpp, the views in player_views.cpp.
#include "player/player_script.h"

#include <cmath>
#include <utility>

#include "audio/audio_manager.h"
#include "building/object_placer.h"
#include "computers/computer_set_script.h"
#include "core/check_layer_in_layer_mask.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/character/first_person_controller.h"
#include "platform/character/first_person_input.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/virtual_camera.h"
#include "platform/ui/image.h"
#include "player/carry_pose.h"
#include "player/pickables_script.h"
#include "player/player_interact_script.h"
#include "shop/paint_rack_script.h"
#include "shop/poster_controller.h"

namespace nk {

namespace {

constexpr const char* TABLE_TAG = "Table";
constexpr const char* CHAIR_TAG = "Chair";
constexpr const char* BASKETBALL_TAG = "BasketBall";
constexpr const char* PAINT_RACK_TAG = "PaintRack";
constexpr const char* PICKUP_TAGS[] = {"Chair", "Monitor", "Keyboard", "Tower", "Table",
                                       "Mouse", "MiscPickables", "BasketBall", "PaintCan"};
// Pitch (Euler x of the eye) above which the eye looks up again.
constexpr float LOOK_UP_FROM = 270;

bool HasPickupTag(const GameObject* go) {
  for (const char* tag : PICKUP_TAGS)
    if (go->CompareTag(tag)) return true;
  return false;
}

int LayerOf(const char* name) {
  int l = Layers::NameToLayer(name);
  return l < 0 ? 0 : l;
}

void SetKinematicInTree(GameObject* root, bool kinematic) {
  for (Rigidbody* body : root->GetComponentsInChildren<Rigidbody>()) body->isKinematic = kinematic;
}

// Walkers pass through the player's capsule on their own layer (so they never shove him into a
// set); his body stands in their crowd instead, as wide as the capsule, so they go round him.
void StandInTheWalkersWay(GameObject* body) {
  auto* capsule = body->GetComponent<CharacterController>();
  if (!capsule || body->GetComponent<NavMeshObstacle>()) return;
  auto* obstacle = body->AddComponent<NavMeshObstacle>();
  obstacle->carving = false;
  obstacle->size = {2 * capsule->radius, capsule->height, 2 * capsule->radius};
  obstacle->center = capsule->center;
}

void SetObstacle(GameObject* go, bool on) {
  if (!go->CompareTag(TABLE_TAG) && !go->CompareTag(CHAIR_TAG)) return;
  if (auto* obstacle = go->GetComponent<NavMeshObstacle>()) obstacle->SetEnabled(on);
}

}  // namespace

void PlayerScript::Reflect(TypeBuilder<PlayerScript>& t) {
  t.Field("interactablesLayersMask", &PlayerScript::interactablesLayersMask);
  t.Field("raycastLayers", &PlayerScript::raycastLayers);
  t.Field("interactKey", &PlayerScript::interactKey);
  t.Field("raycastDist", &PlayerScript::raycastDist);
  t.Field("pickupObjAnimDur", &PlayerScript::pickupObjAnimDur);
  t.Field("throwKey", &PlayerScript::throwKey);
  t.Field("throwForce", &PlayerScript::throwForce);
  t.Default("disableThrowRaycastDist", &PlayerScript::disableThrowRaycastDist);
  t.Default("disableThrowMaxXLookAngle", &PlayerScript::disableThrowMaxXLookAngle);
  t.Field("crosshair", &PlayerScript::crosshair);
  t.Field("mainInteractButton", &PlayerScript::mainInteractButton);
  t.Field("holdingObjButtons", &PlayerScript::holdingObjButtons);
  t.Field("mainControl", &PlayerScript::mainControl);
  t.Field("controlLagiInteract", &PlayerScript::controlLagiInteract);
  t.Field("handsAnim", &PlayerScript::handsAnim);
  t.Field("handMoveDur", &PlayerScript::handMoveDur);
  t.Default("handDownY", &PlayerScript::handDownY);
  t.Default("heldObjClearAngle", &PlayerScript::heldObjClearAngle);
  t.Field("hitEffect", &PlayerScript::hitEffect);
  t.Field("hitEffectOnePunch", &PlayerScript::hitEffectOnePunch);
  t.Field("PlayerBody", &PlayerScript::PlayerBody);
  t.Field("PlayerFollowCamera", &PlayerScript::PlayerFollowCamera);
  t.Field("WarnetCamera", &PlayerScript::WarnetCamera);
  t.Field("_isOnWarnetCamera", &PlayerScript::_isOnWarnetCamera);
  t.ReadOnly("canThrow", [](const PlayerScript* p) { return p->canThrow; });
  t.ReadOnly("canPickup", [](const PlayerScript* p) { return p->canPickup; });
  t.ReadOnly("readyToHit", [](const PlayerScript* p) { return p->readyToHit; });
  t.ReadOnly("IsDisableFirstPerson", [](const PlayerScript* p) { return p->IsDisableFirstPerson; });
  t.ReadOnly("IsHolding", &PlayerScript::IsHolding);
  t.Property("IsOnWarnetCamera", &PlayerScript::IsOnWarnetCamera, &PlayerScript::SetIsOnWarnetCamera);
  t.Method("Interact", &PlayerScript::Interact);
  t.Method("ThrowHeldObj", &PlayerScript::ThrowHeldObj);
  t.Method("Punch", &PlayerScript::Punch);
  t.Method("PunchSwingSound", &PlayerScript::PunchSwingSound);
  t.Method("HitEvent", &PlayerScript::HitEvent);
  t.Method("ReadyToHit", &PlayerScript::ReadyToHit);
  t.Method("ChangeCameraWarnet", &PlayerScript::ChangeCameraWarnet);
  t.Method("DisableFirstPerson", &PlayerScript::DisableFirstPerson);
  t.Method("DisableCursor", &PlayerScript::DisableCursor);
  t.Method("ResetCameraRotation", &PlayerScript::ResetCameraRotation);
}

void PlayerScript::SetIsOnWarnetCamera(bool value) {
  _isOnWarnetCamera = value;
  if (value) OnOpenWarnetScreen.Invoke();
}

// ---------------------------------------------------------------- start and each frame

void PlayerScript::Awake() { punchKey.clear(); }

void PlayerScript::Start() {
  if (GameObject* body = PlayerBody.Get()) {
    _playerController = body->GetComponent<FirstPersonController>();
    _playerInput = body->GetComponent<FirstPersonInput>();
    playerInteractScript = body->GetComponent<PlayerInteractScript>();
    StandInTheWalkersWay(body);
  }
  mainCam = Camera::main();
  objPlacerScript = GetComponent<ObjectPlacer>();
  if (ObjectPlacer* placer = objPlacerScript.Get()) placer->SetEnabled(false);
  if (Animator* hands = handsAnim.Get()) _initialHandsYPosition = hands->transform()->localPosition().y;
  readyToHit = true;
  ChangeCameraWarnet(_isOnWarnetCamera);
  ShowHoldingButtons(false);
}

void PlayerScript::Update() {
  ForgetLostObject();
  UpdateCrosshair();
  if (Time::timeScale() == 0) return;
  if (!throwKey.empty() && Input::GetActionDown(throwKey)) ThrowHeldObj();
  PlayerInteractScript* zones = playerInteractScript.Get();
  bool inZone = zones && zones->CurrentTriggerEvent();
  if (!interactKey.empty() && Input::GetActionDown(interactKey) && !inZone) Interact();
  if (!punchKey.empty() && Input::GetActionDown(punchKey)) Punch();
}

void PlayerScript::ForgetLostObject() {
  bool holding = static_cast<bool>(heldObj);
  if (wasHolding_ && !holding) {
    // Destroyed in the hands (or while flying in): nothing is left to throw, place or wait for.
    heldObjLayers.clear();
    canPickup = true;
    canThrow = false;
    StowPlacer();
    ShowHoldingButtons(false);
    MoveHands(_initialHandsYPosition);
  }
  wasHolding_ = holding;
}

bool PlayerScript::CastAimRay() {
  hit = RaycastHit{};
  return Physics::Raycast(transform()->position(), transform()->forward(), raycastDist,
                          static_cast<uint32_t>(raycastLayers), &hit);
}

GameObject* PlayerScript::AimedInteractable() {
  if (!CastAimRay()) return nullptr;
  GameObject* struck = hit.gameObject();
  if (!struck) return nullptr;
  int layer = struck->layer();
  bool inMask = layer >= 0 && layer < 32 && CheckLayerInLayerMask::CheckLayer(static_cast<uint32_t>(interactablesLayersMask), layer);
  return inMask ? struck : nullptr;
}

void PlayerScript::UpdateCrosshair() {
  Image* image = crosshair.Get();
  if (!image) return;
  PlayerInteractScript* zones = playerInteractScript.Get();
  if (heldObj) {
    image->SetColor(Color::White());
  } else if (zones && zones->CurrentTriggerEvent()) {
    image->SetColor(Color::Green());
  } else if (CastAimRay() && hit.gameObject()) {
    int layer = hit.gameObject()->layer();
    if (layer == Layers::NameToLayer(PICKABLES_LAYER)) image->SetColor(Color::Green());
    else if (layer == Layers::NameToLayer(NPC_LAYER)) image->SetColor(Color::Red());
    else image->SetColor(Color::White());
  } else {
    image->SetColor(Color::White());
  }
}

void PlayerScript::MoveHands(float localY) {
  Animator* hands = handsAnim.Get();
  if (!hands) return;
  World& world = *gameObject()->world();
  world.tweens().Cancel(hands->gameObject());
  world.tweens().MoveLocalY(hands->gameObject(), localY, handMoveDur);
}

void PlayerScript::ShowHoldingButtons(bool holding) {
  if (mainInteractButton) mainInteractButton->SetActive(!holding);
  if (holdingObjButtons) holdingObjButtons->SetActive(holding);
}

void PlayerScript::StowPlacer() {
  if (ObjectPlacer* placer = objPlacerScript.Get()) {
    placer->Toggle(false);
    placer->SetEnabled(false);
  }
}

// ---------------------------------------------------------------- picking up

void PlayerScript::Interact() {
  GameObject* struck = AimedInteractable();
  if (!struck) return;
  if (HasPickupTag(struck) && !heldObj) StartCoroutine(Pickup());
  if (struck->CompareTag(PAINT_RACK_TAG))
    if (auto* rack = struck->GetComponentInParent<PaintRackScript>()) rack->InteractPaint();
}

Routine PlayerScript::Pickup() {
  ShowHoldingButtons(true);
  if (!canPickup) co_return;
  GameObject* obj = hit.gameObject();
  if (!obj) co_return;
  canPickup = false;
  canThrow = false;
  AudioManager::Play("pickup");
  MoveHands(handDownY);
  heldObj = obj;
  wasHolding_ = true;
  auto* pickable = obj->GetComponent<PickablesScript>();

  if (obj->CompareTag(TABLE_TAG)) {
    if (auto* set = obj->GetComponentInChildren<ComputerSetScript>(true)) set->TablePickedUp();
    // While carried the table gathers nothing: its set is out of play until it is put down.
    if (auto* live = obj->GetComponentInChildren<ComputerSetScript>()) live->gameObject()->SetActive(false);
  }
  SetObstacle(obj, false);
  SetKinematicInTree(obj, true);

  heldObjLayers.clear();
  int held = LayerOf(HELD_LAYER);
  heldObjLayers.push_back(obj->layer());
  obj->SetLayer(held);
  for (Transform* child : obj->transform()->children()) {
    heldObjLayers.push_back(child->gameObject()->layer());
    child->gameObject()->SetLayer(held);
  }

  obj->transform()->SetParent(transform(), true);
  World& world = *gameObject()->world();
  Vector3 holdTurn = pickable ? pickable->rotationOnCam : Vector3(0, 0, 0);
  // Carried low, so neither the crosshair nor the ghost at the aim point is hidden behind it.
  Vector3 holdAt = CarryPose::BelowSightLine(*obj, pickable ? pickable->positionOnCam : Vector3(0, 0, 1),
                                             math::Euler(holdTurn), heldObjClearAngle);
  Ref<PlayerScript> self(this);
  Ref<GameObject> carried(obj);
  world.tweens().MoveLocal(obj, holdAt, pickupObjAnimDur).SetOnComplete([self, carried] {
    // Thrown or lost before it settled: nothing to hold any more.
    if (!self || !carried || self->heldObj.Get() != carried.Get()) return;
    self->canThrow = true;
    self->canPickup = true;
    if (ObjectPlacer* placer = self->objPlacerScript.Get()) placer->Toggle(true);
  });
  world.tweens().RotateLocal(obj, holdTurn, pickupObjAnimDur);

  if (ObjectPlacer* placer = objPlacerScript.Get()) {
    placer->SetObjectToPlace(pickable ? pickable->itemToPlace.Get() : nullptr, obj);
    placer->SetEnabled(true);
  }
  co_await EndOfFrame();
}

// ---------------------------------------------------------------- throwing and placing

void PlayerScript::ThrowHeldObj() {
  GameObject* obj = heldObj.Get();
  if (!obj || !canThrow) return;
  float pitch = transform()->eulerAngles().x;
  if (!(pitch <= disableThrowMaxXLookAngle || pitch > LOOK_UP_FROM)) return;
  throwRayHit = RaycastHit{};
  // Something right in front: the object would go into it.
  if (Physics::Raycast(transform()->position(), transform()->forward(), disableThrowRaycastDist,
                       static_cast<uint32_t>(raycastLayers), &throwRayHit))
    return;

  ShowHoldingButtons(false);
  canThrow = false;
  AudioManager::Play("throw");
  MoveHands(_initialHandsYPosition);
  StowPlacer();
  World& world = *gameObject()->world();
  world.tweens().Cancel(obj);
  obj->transform()->SetPosition(transform()->position() + transform()->forward());
  bool basketball = obj->CompareTag(BASKETBALL_TAG);
  GameManager* gm = GameManager::Instance();
  Transform* parent = (!basketball && gm && gm->WarnetItemParent) ? gm->WarnetItemParent.Get() : nullptr;
  obj->transform()->SetParent(parent, true);

  Vector3 direction = transform()->forward();
  if (Camera* c = mainCam.Get()) direction = c->ViewportPointToRay(Vector3(0.5f, 0.5f, 0)).direction;
  if (auto* body = obj->GetComponent<Rigidbody>()) {
    body->isKinematic = false;
    body->AddForce(direction * throwForce, ForceMode::Impulse);
  }
  RestoreObjectPropertiesAndLayers(obj, basketball);
  if (auto* pickable = obj->GetComponent<PickablesScript>()) pickable->Thrown();
  heldObj = nullptr;
  wasHolding_ = false;
}

void PlayerScript::PlaceObject(GameObject* placedObj, bool isWallObj) {
  ShowHoldingButtons(false);
  AudioManager::Play("place");
  MoveHands(_initialHandsYPosition);
  if (placedObj) {
    gameObject()->world()->tweens().Cancel(placedObj);
    RestoreObjectPropertiesAndLayers(placedObj, false);
    // A wall object stays where it hangs; a floor object falls and settles.
    SetKinematicInTree(placedObj, isWallObj);
  }
  if (placedObj)
    if (auto* poster = placedObj->GetComponent<PosterController>(); poster && poster->IsSpecial()) {
      poster->ChangeTextureWhenPlaced(true);
      poster->SetIsSpecial(false);
    }
  heldObj = nullptr;
  wasHolding_ = false;
  StowPlacer();
}

void PlayerScript::RestoreObjectPropertiesAndLayers(GameObject* obj, bool restoreToDefaultLayer) {
  if (!obj) return;
  // The saved layers belong to the object now leaving the hands.
  std::vector<int> layers = obj == heldObj.Get() ? std::exchange(heldObjLayers, {}) : std::vector<int>{};
  StartCoroutine(RestoreLayers(Ref<GameObject>(obj), restoreToDefaultLayer, std::move(layers)));
}

Routine PlayerScript::RestoreLayers(Ref<GameObject> obj, bool restoreToDefaultLayer, std::vector<int> layers) {
  co_await NextFixedStep();
  GameObject* go = obj.Get();
  if (!go) co_return;
  if (go->CompareTag(TABLE_TAG))
    if (auto* set = go->GetComponentInChildren<ComputerSetScript>(true)) set->gameObject()->SetActive(true);
  SetObstacle(go, true);
  if (layers.empty()) co_return;
  if (restoreToDefaultLayer)
    for (int& l : layers) l = LayerOf(DEFAULT_LAYER);
  go->SetLayer(layers[0]);
  const auto& children = go->transform()->children();
  for (size_t i = 0; i + 1 < layers.size() && i < children.size(); ++i) children[i]->gameObject()->SetLayer(layers[i + 1]);
}

NK_REGISTER_COMPONENT(PlayerScript)

}  // namespace nk
