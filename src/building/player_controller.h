// PlayerController: the builder scene's walker — moves on the axes, turns with the mouse, and
// stops turning the camera while the build menu is expanded.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"

namespace nk {

class CharacterController;
class ObjectSelector;

class PlayerController : public Component {
  NK_COMPONENT(PlayerController)
 public:
  static void Reflect(TypeBuilder<PlayerController>& t);
  static constexpr float GRAVITY = -9.81f;

  float MoveSpeed = 7;
  float RotSpeed = 5;
  float camAngle = 20;  // the pitch limit, degrees
  float vertRot = 0;
  bool stopCamRotation = false;
  Ref<CharacterController> capsule;
  Ref<Transform> camNode;  // the camera's node below this one
  Ref<ObjectSelector> selector;

  void BlockCamera(bool val) { stopCamRotation = !val; }
  // The camera's pitch now, in degrees from -180 to 180 (positive looks down).
  float CameraPitch() const;

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  ListenerToken collapseToken_ = 0;
  float fallSpeed_ = 0;
};

}  // namespace nk
