// Layout element fields and the size queries layout groups make of their children.
#include "platform/ui/layout_element.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/layout_utility.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_kind.h"

namespace nk {

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& t) {
  t.Default("ignoreLayout", &LayoutElement::ignoreLayout);
  t.Default("minWidth", &LayoutElement::minWidth);
  t.Default("minHeight", &LayoutElement::minHeight);
  t.Default("preferredWidth", &LayoutElement::preferredWidth);
  t.Default("preferredHeight", &LayoutElement::preferredHeight);
  t.Default("flexibleWidth", &LayoutElement::flexibleWidth);
  t.Default("flexibleHeight", &LayoutElement::flexibleHeight);
}

NK_REGISTER_COMPONENT(LayoutElement)

namespace LayoutUtility {

namespace {
template <class T>
const T* Enabled(const RectTransform* rt, uint32_t kind) {
  for (const auto& c : rt->gameObject()->components())
    if ((UIKindOf(c.get()) & kind) && c->enabled()) return static_cast<const T*>(c.get());
  return nullptr;
}
const LayoutElement* ElementOf(const RectTransform* rt) { return Enabled<LayoutElement>(rt, UI_LAYOUT_ELEMENT); }
const LayoutGroup* GroupOf(const RectTransform* rt) { return Enabled<LayoutGroup>(rt, UI_LAYOUT_GROUP); }
const Text* TextOf(const RectTransform* rt) { return Enabled<Text>(rt, UI_TEXT); }
}  // namespace

float GetMinSize(const RectTransform* rt, int axis) {
  if (!rt) return 0;
  if (const LayoutElement* e = ElementOf(rt)) {
    float v = axis == 0 ? e->minWidth : e->minHeight;
    if (v >= 0) return v;
  }
  if (const LayoutGroup* g = GroupOf(rt)) return g->MinSize(axis);
  return 0;
}

float GetPreferredSize(const RectTransform* rt, int axis) {
  if (!rt) return 0;
  float mn = GetMinSize(rt, axis);
  if (const LayoutElement* e = ElementOf(rt)) {
    float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
    if (v >= 0) return std::max(mn, v);
  }
  if (const LayoutGroup* g = GroupOf(rt)) return std::max(mn, g->PreferredSize(axis));
  if (const Text* t = TextOf(rt)) return std::max(mn, axis == 0 ? t->preferredWidth() : t->preferredHeight());
  return mn;
}

float GetFlexibleSize(const RectTransform* rt, int axis) {
  if (!rt) return 0;
  if (const LayoutElement* e = ElementOf(rt)) {
    float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

bool TakesPartInLayout(const RectTransform* rt) {
  if (!rt || !rt->gameObject()->activeInHierarchy()) return false;
  const LayoutElement* e = ElementOf(rt);
  return !(e && e->ignoreLayout);
}

}  // namespace LayoutUtility
}  // namespace nk
