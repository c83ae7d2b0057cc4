// PlayerControls: the keyboard, mouse and pad side of the hands' controls. The placer's rotate
// keys and the player's punch key are cleared (they belong to the on-screen controls), so these
// bindings call the same operations the on-screen buttons call: Punch, PlaceGhostObject,
// AddRotation and the held rotate flags.
#pragma once
#include <string>

#include "platform/core/component.h"

namespace nk {

class ObjectPlacer;
class PlayerScript;

class PlayerControls : public Component {
  NK_COMPONENT(PlayerControls)
 public:
  static void Reflect(TypeBuilder<PlayerControls>& t);

  // Input actions; an empty name switches that control off.
  std::string punchAction = "Punch";
  std::string placeAction = "Place";
  std::string rotatePosAction = "RotatePos";
  std::string rotateNegAction = "RotateNeg";
  Ref<PlayerScript> player;
  Ref<ObjectPlacer> placer;

  // The on-screen interact button: the zone the player stands in, else the hands.
  void PressInteract();

  void Start() override;
  void Update() override;

 private:
  void UpdatePlacer(ObjectPlacer* p);
  void ReleaseHeldTurns(ObjectPlacer* p);
  bool turningPos_ = false;
  bool turningNeg_ = false;
};

}  // namespace nk
