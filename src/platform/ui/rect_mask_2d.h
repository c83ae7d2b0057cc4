// RectMask2D: clips what its children draw, and where the pointer can hit them, to its rect.
#pragma once
#include "platform/core/component.h"

namespace nk {

class RectMask2D final : public Component {
  NK_COMPONENT(RectMask2D)
 public:
  static void Reflect(TypeBuilder<RectMask2D>&) {}
  void Awake() override;
};

}  // namespace nk
