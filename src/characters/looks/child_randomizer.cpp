// ChildRandomizer: switches on one random direct child at start.
#include "characters/looks/child_randomizer.h"

#include "characters/looks/look_paint.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"

namespace nk {

void ChildRandomizer::Reflect(TypeBuilder<ChildRandomizer>& t) {
  t.Default("children", &ChildRandomizer::children);
  t.Default("canAllInactive", &ChildRandomizer::canAllInactive);
}
NK_REGISTER_COMPONENT(ChildRandomizer)

void ChildRandomizer::Start() {
  children.clear();
  for (Transform* child : transform()->children()) children.emplace_back(child->gameObject());
  for (const auto& c : children) c->SetActive(false);
  if (children.empty()) return;
  const int count = static_cast<int>(children.size());
  const int pick = Random::Stream(looks::STREAM).Range(0, count + (canAllInactive ? 1 : 0));
  if (pick < count) children[pick]->SetActive(true);
}

}  // namespace nk
