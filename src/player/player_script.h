// PlayerScript: the player's hands in the first-person view — aim and crosshair, pick up,
// throw, place, punch, and the switch between the walking view, the operator's screen and
// panel mode. It sits on the player's eye, next to the ObjectPlacer.
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/routine.h"
#include "platform/physics/physics_types.h"

namespace nk {

class Animator;
class Camera;
class FirstPersonController;
class FirstPersonInput;
class Image;
class ObjectPlacer;
class PlayerInteractScript;
class VirtualCamera;

class PlayerScript : public Component {
  NK_COMPONENT(PlayerScript)
 public:
  static void Reflect(TypeBuilder<PlayerScript>& t);

  static constexpr const char* PICKABLES_LAYER = "Pickables";
  static constexpr const char* NPC_LAYER = "InteractableNPC";
  static constexpr const char* HELD_LAYER = "NonCollision";
  static constexpr const char* DEFAULT_LAYER = "Default";
  static constexpr const char* PUNCH_TRIGGER = "punch";
  // Hit points a one-punch blow takes.
  static constexpr float ONE_PUNCH_DAMAGE = 100;

  int interactablesLayersMask = 0;  // what can be picked up or punched (scene data)
  int raycastLayers = 0;            // what the aim and throw-block rays hit (scene data)
  RaycastHit hit;
  RaycastHit throwRayHit;
  Ref<Camera> mainCam;
  // Keys are input actions, so keyboard, mouse and pad all reach them.
  std::string interactKey;
  float raycastDist = 0;
  float pickupObjAnimDur = 0;
  Ref<ObjectPlacer> objPlacerScript;
  Ref<GameObject> heldObj;
  // Layers saved at pickup for the object now in the hands: its own, then its direct
  // children's. They leave the hands with the object (a pickup right after a throw fills a
  // fresh list and cannot spoil the thrown object's restore).
  std::vector<int> heldObjLayers;
  std::string throwKey;
  float throwForce = 0;
  float disableThrowRaycastDist = 1;
  float disableThrowMaxXLookAngle = 60;
  bool canThrow = false;
  Ref<Image> crosshair;
  Ref<GameObject> mainInteractButton;
  Ref<GameObject> holdingObjButtons;
  Ref<GameObject> mainControl;
  Ref<GameObject> controlLagiInteract;
  // Cleared when the player wakes in the scene, so only the controls that call Punch() punch
  // (the on-screen button, the desktop bindings of PlayerControls).
  std::string punchKey = "Punch";
  Ref<Animator> handsAnim;
  float handMoveDur = 0;
  float handDownY = -0.25f;
  // Degrees below the line of sight that a held object is kept; 0 holds it at the pickable's
  // own position on the camera.
  float heldObjClearAngle = 0;
  float _initialHandsYPosition = 0;
  bool readyToHit = false;
  Ref<GameObject> hitEffect;  // template spawned where a punch lands
  Ref<GameObject> hitEffectOnePunch;
  Ref<GameObject> PlayerBody;
  Ref<FirstPersonController> _playerController;
  Ref<FirstPersonInput> _playerInput;
  Ref<PlayerInteractScript> playerInteractScript;
  Ref<VirtualCamera> PlayerFollowCamera;
  Ref<VirtualCamera> WarnetCamera;
  bool IsDisableFirstPerson = false;
  bool _isOnWarnetCamera = false;
  Event<> OnOpenWarnetScreen;
  bool canPickup = true;

  PlayerInteractScript* GetPlayerInteractScript() const { return playerInteractScript.Get(); }
  bool IsOnWarnetCamera() const { return _isOnWarnetCamera; }
  // Raises OnOpenWarnetScreen when set true; switches no camera.
  void SetIsOnWarnetCamera(bool value);
  bool IsHolding() const { return static_cast<bool>(heldObj); }

  // The hands.
  void Interact();
  void ThrowHeldObj();
  void Punch();
  void PlaceObject(GameObject* placedObj, bool isWallObj);
  Routine Pickup();
  // Gives the object back the layers it had before the hands took it, one physics step later.
  void RestoreObjectPropertiesAndLayers(GameObject* obj, bool restoreToDefaultLayer);
  void PunchSwingSound();
  void HitEvent();
  void ReadyToHit();

  // The views.
  void ChangeCameraWarnet(bool state);
  void DisableFirstPerson(bool state);
  void DisableCursor(bool state);
  void ResetCameraRotation();

  // The aim ray from the eye; fills `hit`.
  bool CastAimRay();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  Routine RestoreLayers(Ref<GameObject> obj, bool restoreToDefaultLayer, std::vector<int> layers);
  void UpdateCrosshair();
  void MoveHands(float localY);
  void ShowHoldingButtons(bool holding);
  // What the aim ray struck, if the hands can pick it up or punch it; fills `hit`.
  GameObject* AimedInteractable();
  // The placer off and its ghost gone: the hands hold nothing to place.
  void StowPlacer();
  // Hands emptied by something other than a throw or a placement (the object was destroyed).
  void ForgetLostObject();
  bool wasHolding_ = false;
};

}  // namespace nk
