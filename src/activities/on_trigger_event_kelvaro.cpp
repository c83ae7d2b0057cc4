// OnTriggerEventKelvaro: the special poster at the visitor's spot.
#include "activities/on_trigger_event_kelvaro.h"

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {

namespace {

// Sets a property of the first component of `go` whose type is named `type`, through its
// field table; false when there is no such component or property of that kind.
template <class V>
bool SetProperty(GameObject* go, std::string_view type, std::string_view name, FieldKind kind, const V& value) {
  for (const auto& c : go->components()) {
    const TypeInfo* info = TypeInfoOf(c.get());
    if (!info || info->name != type) continue;
    const PropertyInfo* p = info->FindProperty(name);
    if (!p || !p->set || !p->type || p->type->kind != kind) return false;
    p->set(info->fromComponent(c.get()), &value);
    return true;
  }
  return false;
}

}  // namespace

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
  if (!go) return false;
  const bool special = SetProperty(go, POSTER_COMPONENT, "IsSpecial", FieldKind::Bool, true);
  const bool shown = SetProperty(go, POSTER_COMPONENT, "PosterID", FieldKind::String, pickup);
  const bool later = SetProperty(go, POSTER_COMPONENT, "SpecialPosterID", FieldKind::String, placed);
  return special && shown && later;
}

std::vector<GameObject*> OnTriggerEventKelvaro::MakeGift() {
  Transform* at = _transform.Get();
  GameObject* templ = _poster.Get();
  if (!at || !templ) return {};
  GameObject* poster = gameObject()->world()->Instantiate(templ, at->position(), at->rotation());
  if (poster && !MakeSpecialPoster(poster, _textureIDPickup, _textureIDPlaced))
    Log::Info("celebrity", "the poster has no picture of its own yet; it keeps the one it was made with");
  return {poster};
}

}  // namespace nk
