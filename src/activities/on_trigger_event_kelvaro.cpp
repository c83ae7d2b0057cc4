// OnTriggerEventKelvaro: the special poster at the visitor's spot.
#include "activities/on_trigger_event_kelvaro.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "shop/poster_controller.h"

namespace nk {

// Builds one gift: a copy of the template in _poster at _transform, whose poster component then
// gets two ids, one for carrying and one for the wall. MakeGift spawns the copy and passes it to
// the static MakeSpecialPoster, which needs nothing from this component. A template without a
// poster component still yields a gift, just without the special marking.
void OnTriggerEventKelvaro::Reflect(TypeBuilder<OnTriggerEventKelvaro>& t) {
  t.Field("_poster", &OnTriggerEventKelvaro::_poster);
  t.Field("_textureIDPickup", &OnTriggerEventKelvaro::_textureIDPickup);
  t.Field("_textureIDPlaced", &OnTriggerEventKelvaro::_textureIDPlaced);
  t.Field("_interact", &OnTriggerEventKelvaro::_interact);
  t.Field("_transform", &OnTriggerEventKelvaro::_transform);
  t.Default("_collider", &OnTriggerEventKelvaro::_collider);
  t.Method("Execute", &OnTriggerEventKelvaro::Execute);
  t.Method("UpdateCanvas", &OnTriggerEventKelvaro::UpdateCanvas);
}
NK_REGISTER_COMPONENT(OnTriggerEventKelvaro)

bool OnTriggerEventKelvaro::MakeSpecialPoster(GameObject* go, const std::string& pickup, const std::string& placed) {
  PosterController* poster = go ? go->GetComponent<PosterController>() : nullptr;
  // A null object and one without the component leave by the same exit, before anything is
  // changed.
  if (!poster) return false;
  poster->SetIsSpecial(true);
  poster->SetPosterID(pickup);
  poster->SetSpecialPosterID(placed);
  return true;
}

std::vector<GameObject*> OnTriggerEventKelvaro::MakeGift() {
  Transform* at = _transform.Get();
  GameObject* templ = _poster.Get();
  // Both references are needed: one missing gives an empty list and no spawn.
  if (!at || !templ) return {};
  GameObject* poster = gameObject()->world()->Instantiate(templ, at->position(), at->rotation());
  if (poster && !MakeSpecialPoster(poster, _textureIDPickup, _textureIDPlaced))
    Log::Warning("celebrity", "the gift's template has no poster on it; it stays a plain poster");
  return {poster};
}

}  // namespace nk
