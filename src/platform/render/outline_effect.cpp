// Outline effect field table.
#include "platform/render/outline_effect.h"

namespace nk {

void OutlineEffect::Reflect(TypeBuilder<OutlineEffect>& t) {
  t.Default("lineColor", &OutlineEffect::lineColor);
  t.Default("lineThickness", &OutlineEffect::lineThickness);
}

NK_REGISTER_COMPONENT(OutlineEffect)

}  // namespace nk
