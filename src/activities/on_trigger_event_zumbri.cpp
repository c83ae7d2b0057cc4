// OnTriggerEventZumbri: a glass at each of the visitor's nodes.
#include "activities/on_trigger_event_zumbri.h"

#include "platform/core/game_object.h"

namespace nk {

// Makes one glass for each entry of _spawner, all from the same template, and returns them in the
// order of the nodes.
void OnTriggerEventZumbri::Reflect(TypeBuilder<OnTriggerEventZumbri>& t) {
  t.Field("_spawner", &OnTriggerEventZumbri::_spawner);
  t.Field("_gelasZumbri", &OnTriggerEventZumbri::_gelasZumbri);
  t.Field("_interact", &OnTriggerEventZumbri::_interact);
  t.Default("_collider", &OnTriggerEventZumbri::_collider);
  t.Method("Execute", &OnTriggerEventZumbri::Execute);
  t.Method("UpdateCanvas", &OnTriggerEventZumbri::UpdateCanvas);
}
NK_REGISTER_COMPONENT(OnTriggerEventZumbri)

std::vector<GameObject*> OnTriggerEventZumbri::MakeGift() {
  std::vector<GameObject*> out;
  // Unset nodes are not filtered out: MakeAt is called for each entry and its result stored, so
  // three entries give a list of three.
  for (const auto& node : _spawner) out.push_back(MakeAt(_gelasZumbri.Get(), node.Get()));
  return out;
}

}  // namespace nk
