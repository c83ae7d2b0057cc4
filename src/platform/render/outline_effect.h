// OutlineEffect: the camera-side half of the highlight, holding the line colour that outline
// markers use by default.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

class OutlineEffect : public Component {
  NK_COMPONENT(OutlineEffect)

 public:
  Color lineColor = Color::Red();
  float lineThickness = 1.25f;

  static void Reflect(TypeBuilder<OutlineEffect>& t);
};

}  // namespace nk
