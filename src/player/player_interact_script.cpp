// The player's use of interaction zones: enter, press, press again or walk out.
#include "player/player_interact_script.h"

#include "platform/core/game_object.h"
#include "platform/input/input.h"
#include "platform/physics/collider.h"

namespace nk {

ITriggerEvent* ITriggerEvent::On(const GameObject* go) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (auto* t = dynamic_cast<ITriggerEvent*>(c.get())) return t;
  return nullptr;
}

void PlayerInteractScript::Reflect(TypeBuilder<PlayerInteractScript>& t) {
  t.Field("interactKey", &PlayerInteractScript::interactKey);
  t.Property("HasEntered", &PlayerInteractScript::HasEntered, &PlayerInteractScript::SetHasEntered);
  t.Method("Interact", &PlayerInteractScript::Interact);
  t.Method("ExitInteract", &PlayerInteractScript::ExitInteract);
  t.Method("ClearTriggerEvent", &PlayerInteractScript::ClearTriggerEvent);
}

void PlayerInteractScript::Interact() {
  ITriggerEvent* zone = _currentTriggerEvent.Get();
  if (!zone) return;
  _hasEntered = !_hasEntered;
  zone->Execute();
}

void PlayerInteractScript::ExitInteract() {
  if (!_hasEntered) return;
  if (ITriggerEvent* zone = _currentTriggerEvent.Get()) zone->Execute();
  _hasEntered = false;
}

void PlayerInteractScript::ClearTriggerEvent() {
  if (!_currentTriggerEvent) return;
  _hasEntered = false;
  _currentTriggerEvent = nullptr;
}

void PlayerInteractScript::Update() {
  // A zone destroyed under the player leaves no interaction to be inside of.
  if (_hasEntered && !_currentTriggerEvent) _hasEntered = false;
  if (!interactKey.empty() && Input::GetActionDown(interactKey)) Interact();
}

void PlayerInteractScript::OnTriggerEnter(Collider* other) {
  if (!other) return;
  if (ITriggerEvent* zone = ITriggerEvent::On(other->gameObject())) _currentTriggerEvent = zone;
}

void PlayerInteractScript::OnTriggerExit(Collider* other) {
  // A destroyed zone reports no collider; its component is gone with it.
  if (!other) {
    if (!_currentTriggerEvent) _hasEntered = false;
    return;
  }
  if (!ITriggerEvent::On(other->gameObject()) || !_currentTriggerEvent) return;
  if (_hasEntered) ExitInteract();
  _currentTriggerEvent = nullptr;
}

NK_REGISTER_COMPONENT(PlayerInteractScript)

}  // namespace nk
