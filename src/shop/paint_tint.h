// Tinting one material slot of a renderer through its per-slot override of "_BaseColor", so the
// shared material (and every other wall or can made with it) keeps its own colour.
#pragma once
#include "platform/math/math.h"

namespace nk {

class Renderer;

namespace PaintTint {
// Sets "_BaseColor" of slot `slot`; nothing for a missing renderer, a warning for a bad slot.
void Apply(Renderer* renderer, int slot, const Color& color);
}  // namespace PaintTint

}  // namespace nk
