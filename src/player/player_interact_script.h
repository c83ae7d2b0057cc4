// PlayerInteractScript: on the player's body; tracks the interaction zone the player stands in
// and uses it on each press of the interact action, and once more on walking out mid-use.
#pragma once
#include <string>

#include "platform/core/component.h"
#include "player/i_trigger_event.h"

namespace nk {

class PlayerInteractScript : public Component {
  NK_COMPONENT(PlayerInteractScript)
 public:
  // The input action that interacts ("Interact").
  std::string interactKey;

  ITriggerEvent* CurrentTriggerEvent() const { return _currentTriggerEvent.Get(); }
  bool HasEntered() const { return _hasEntered; }
  void SetHasEntered(bool value) { _hasEntered = value; }

  // Enters or leaves the current zone's interaction; nothing without a zone.
  void Interact();
  // Leaves the interaction, if one is under way.
  void ExitInteract();
  // Forgets the current zone without using it.
  void ClearTriggerEvent();

  void Update() override;
  void OnTriggerEnter(Collider* other) override;
  void OnTriggerExit(Collider* other) override;
  static void Reflect(TypeBuilder<PlayerInteractScript>& t);

 private:
  Ref<ITriggerEvent> _currentTriggerEvent;
  bool _hasEntered = false;
};

}  // namespace nk
