// The per-type cache of UI kinds: a cast per kind on the first sight of a type, then a lookup.
#include "platform/ui/ui_kind.h"

#include <typeinfo>
#include <unordered_map>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace nk {

namespace {
uint32_t Classify(const Component* c) {
  uint32_t k = 0;
  if (dynamic_cast<const RectTransform*>(c)) k |= UI_RECT_TRANSFORM;
  if (dynamic_cast<const Canvas*>(c)) k |= UI_CANVAS;
  if (dynamic_cast<const CanvasGroup*>(c)) k |= UI_CANVAS_GROUP;
  if (dynamic_cast<const RectMask2D*>(c)) k |= UI_RECT_MASK;
  if (dynamic_cast<const Graphic*>(c)) k |= UI_GRAPHIC;
  if (dynamic_cast<const LayoutGroup*>(c)) k |= UI_LAYOUT_GROUP;
  if (dynamic_cast<const ContentSizeFitter*>(c)) k |= UI_SIZE_FITTER;
  if (dynamic_cast<const ScrollRect*>(c)) k |= UI_SCROLL_RECT;
  if (dynamic_cast<const LayoutElement*>(c)) k |= UI_LAYOUT_ELEMENT;
  if (dynamic_cast<const Text*>(c)) k |= UI_TEXT;
  if (dynamic_cast<const Image*>(c)) k |= UI_IMAGE;
  return k;
}

struct Slot {
  const std::type_info* type = nullptr;
  uint32_t kind = 0;
};
}  // namespace

uint32_t UIKindOf(const Component* c) {
  if (!c) return 0;
  // Keyed by the type_info object: should a type have two, each simply gets its own entry. A
  // small direct-mapped table answers almost every lookup; the map holds what collides.
  constexpr size_t SLOTS = 256;
  thread_local Slot table[SLOTS];
  thread_local std::unordered_map<const std::type_info*, uint32_t> overflow;
  const std::type_info* type = &typeid(*c);
  Slot& slot = table[(reinterpret_cast<uintptr_t>(type) >> 4) % SLOTS];
  if (slot.type == type) return slot.kind;
  uint32_t k;
  if (auto it = overflow.find(type); it != overflow.end()) {
    k = it->second;
  } else {
    k = Classify(c);
    if (slot.type) overflow.emplace(type, k);
  }
  if (!slot.type) slot = {type, k};
  return k;
}

}  // namespace nk
