// The layout pass over one subtree: one walk collects the work, then it runs in order.
#include "platform/ui/layout_rebuilder.h"

#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/ui_kind.h"

namespace nk::LayoutRebuilder {

namespace {
struct Work {
  std::vector<ContentSizeFitter*> fitters;  // leaves first, so parents see fitted children
  std::vector<LayoutGroup*> groups;         // root first, so children see their new size
  std::vector<ScrollRect*> scrolls;         // after everything inside them
};

void Collect(GameObject* go, Work& w) {
  if (!go->activeInHierarchy()) return;
  for (const auto& c : go->components()) {
    uint32_t k = UIKindOf(c.get());
    if (k & UI_LAYOUT_GROUP) w.groups.push_back(static_cast<LayoutGroup*>(c.get()));
  }
  for (Transform* ch : go->transform()->children()) Collect(ch->gameObject(), w);
  for (const auto& c : go->components()) {
    uint32_t k = UIKindOf(c.get());
    if (k & UI_SIZE_FITTER) w.fitters.push_back(static_cast<ContentSizeFitter*>(c.get()));
    if (k & UI_SCROLL_RECT) w.scrolls.push_back(static_cast<ScrollRect*>(c.get()));
  }
}

void Fit(const Work& w) {
  for (ContentSizeFitter* f : w.fitters)
    if (f->enabled()) f->Fit();
}

void Place(const Work& w) {
  for (LayoutGroup* g : w.groups)
    if (g->enabled()) g->SetLayout();
}
}  // namespace

void Rebuild(RectTransform* root) {
  if (!root) return;
  Work w;
  Collect(root->gameObject(), w);
  Fit(w);
  Place(w);
  // A fitted size may depend on widths the groups just set (wrapped text), and the groups on
  // the fitted sizes: one more round settles the usual nestings.
  if (!w.fitters.empty()) {
    Fit(w);
    Place(w);
  }
  for (ScrollRect* s : w.scrolls)
    if (s->enabled()) s->ClampContent();
}

}  // namespace nk::LayoutRebuilder
