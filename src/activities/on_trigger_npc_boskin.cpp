// OnTriggerNPCBoskin: each listed item at a node drawn for it, and the thank-you bubble after.
#include "activities/on_trigger_npc_boskin.h"

#include "core/shop_item_pc.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"

namespace nk {

// Turns each usable entry of shopItemPCs into one object at a randomly drawn node, and ties the
// thank-you object to the given state. UpdateCanvas lets the base class do its part, then shows or
// hides the bubble by IsGiven(), so each call brings it in line with the state.
void OnTriggerNPCBoskin::Reflect(TypeBuilder<OnTriggerNPCBoskin>& t) {
  t.Field("shopItemPCs", &OnTriggerNPCBoskin::shopItemPCs);
  t.Field("_spawners", &OnTriggerNPCBoskin::_spawners);
  t.Field("_interact", &OnTriggerNPCBoskin::_interact);
  t.Field("_thankyouText", &OnTriggerNPCBoskin::_thankyouText);
  t.Default("_collider", &OnTriggerNPCBoskin::_collider);
  t.Method("Execute", &OnTriggerNPCBoskin::Execute);
  t.Method("UpdateCanvas", &OnTriggerNPCBoskin::UpdateCanvas);
}
NK_REGISTER_COMPONENT(OnTriggerNPCBoskin)

void OnTriggerNPCBoskin::UpdateCanvas() {
  CelebrityVisitor::UpdateCanvas();
  if (GameObject* thanks = _thankyouText.Get()) thanks->SetActive(IsGiven());
}

std::vector<GameObject*> OnTriggerNPCBoskin::MakeGift() {
  std::vector<GameObject*> out;
  std::vector<Transform*> nodes;
  for (const auto& n : _spawners)
    if (n) nodes.push_back(n.Get());
  // The draw below needs at least one node to index.
  if (nodes.empty()) return out;
  for (const auto& item : shopItemPCs) {
    if (!item || !item->ItemTemplate) continue;
    // Each item draws for itself, so two can share a node; with 3 nodes the index is 0, 1 or 2.
    Transform* at = nodes[static_cast<size_t>(Random::Stream("celebrities").Range(0, static_cast<int>(nodes.size())))];
    out.push_back(MakeAt(item->ItemTemplate.Get(), at));
  }
  return out;
}

}  // namespace nk
