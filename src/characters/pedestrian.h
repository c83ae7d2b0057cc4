// Pedestrian: a passer-by of the street. It walks (or runs) straight along its facing and turns
// towards the waypoint it heads for; at each waypoint it takes the next, and at the end of its
// route it vanishes. It takes no part in the game: no navigation agent, nobody to push.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

class PedestrianSystemManager;

enum class MovementType { WALK = 0, RUN = 1 };
NK_DESCRIBE_ENUM(MovementType, WALK, RUN)

class Pedestrian : public Component {
  NK_COMPONENT(Pedestrian)
 public:
  static constexpr const char* TAG = "Pedestrian";
  // Every created pedestrian's layer: the hands' rays pass through it.
  static constexpr const char* LAYER = "RaycastThrough";

  MovementType movementType = MovementType::WALK;
  bool _randomMovementType = false;  // walk or run, drawn at start
  Ref<Transform> target;             // the waypoint it heads for
  float walkSpeed = 0.2f;            // metres per second
  float runSpeed = 0.2f;
  float rotationSpeed = 1;           // fraction of the turn towards the target per second
  bool isDestroyed = false;

  // Once only: one pedestrian fewer in `pedestrianSystem`, and this one gone.
  void DestroyPedestrian(PedestrianSystemManager* pedestrianSystem);
  float Speed() const { return movementType == MovementType::RUN ? runSpeed : walkSpeed; }

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  static void Reflect(TypeBuilder<Pedestrian>& t);
};

}  // namespace nk
