// The layout pass over one subtree.
#include "platform/ui/layout_rebuilder.h"

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace nk::LayoutRebuilder {

namespace {
// Leaves first, so a parent's needs include its children's fitted sizes. Returns whether
// any fitter ran.
bool FitPass(GameObject* go) {
  if (!go->activeInHierarchy()) return false;
  bool any = false;
  for (Transform* ch : go->transform()->children()) any = FitPass(ch->gameObject()) || any;
  for (const auto& c : go->components())
    if (auto* f = dynamic_cast<ContentSizeFitter*>(c.get()); f && f->enabled()) {
      f->Fit();
      any = true;
    }
  return any;
}

void LayoutPass(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components())
    if (auto* g = dynamic_cast<LayoutGroup*>(c.get()); g && g->enabled()) g->SetLayout();
  for (Transform* ch : go->transform()->children()) LayoutPass(ch->gameObject());
}

void ScrollPass(GameObject* go) {
  if (!go->activeInHierarchy()) return;
  for (Transform* ch : go->transform()->children()) ScrollPass(ch->gameObject());
  for (const auto& c : go->components())
    if (auto* s = dynamic_cast<ScrollRect*>(c.get()); s && s->enabled()) s->ClampContent();
}
}  // namespace

void Rebuild(RectTransform* root) {
  if (!root) return;
  GameObject* go = root->gameObject();
  bool fitted = FitPass(go);
  LayoutPass(go);
  // A fitted size may depend on widths the groups just set (wrapped text), and the groups on
  // the fitted sizes: one more round settles the usual nestings.
  if (fitted) {
    FitPass(go);
    LayoutPass(go);
  }
  ScrollPass(go);
}

}  // namespace nk::LayoutRebuilder
