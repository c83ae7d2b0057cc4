// What a component is to the UI walks (a rect, a canvas, a graphic, a layout group, ...), looked
// up once per component type and cached, so the per-frame walks need no casts.
#pragma once
#include <cstdint>

#include "platform/core/game_object.h"

namespace nk {

enum UIKindBits : uint32_t {
  UI_RECT_TRANSFORM = 1u << 0,
  UI_CANVAS = 1u << 1,
  UI_CANVAS_GROUP = 1u << 2,
  UI_RECT_MASK = 1u << 3,
  UI_GRAPHIC = 1u << 4,
  UI_LAYOUT_GROUP = 1u << 5,
  UI_SIZE_FITTER = 1u << 6,
  UI_SCROLL_RECT = 1u << 7,
  UI_LAYOUT_ELEMENT = 1u << 8,
  UI_TEXT = 1u << 9,
  UI_IMAGE = 1u << 10,
};

// The bits of the component's most-derived type (0 for components the UI does not know).
uint32_t UIKindOf(const Component* c);

// The object's first component of a kind (enabled or not), as T; null when it has none.
template <class T>
T* FindUIComponent(const GameObject* go, uint32_t kind) {
  if (!go) return nullptr;
  for (const auto& c : go->components())
    if (UIKindOf(c.get()) & kind) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace nk
