// Canvas group fields and the combined effect of nested groups.
#include "platform/ui/canvas_group.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/ui_kind.h"

namespace nk {

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
  t.Default("alpha", &CanvasGroup::alpha);
  t.Default("interactable", &CanvasGroup::interactable);
  t.Default("blocksRaycasts", &CanvasGroup::blocksRaycasts);
  t.Default("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
  t.Method("SetAlpha", &CanvasGroup::SetAlpha);
  t.Method("SetInteractable", &CanvasGroup::SetInteractable);
  t.Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);
}

namespace {
// Visits the enabled groups from the object up, stopping after one that ignores its parents.
template <class F>
void ForEachGroup(const GameObject* go, F&& f) {
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject()->components()) {
      if (!(UIKindOf(c.get()) & UI_CANVAS_GROUP)) continue;
      auto* g = static_cast<const CanvasGroup*>(c.get());
      if (!g->enabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::AlphaOf(const GameObject* go) {
  float a = 1;
  ForEachGroup(go, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::InteractableAt(const GameObject* go) {
  bool v = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { v = v && g.interactable; });
  return v;
}

bool CanvasGroup::BlocksRaycastsAt(const GameObject* go) {
  bool v = true;
  ForEachGroup(go, [&](const CanvasGroup& g) { v = v && g.blocksRaycasts; });
  return v;
}

NK_REGISTER_COMPONENT(CanvasGroup)

}  // namespace nk
