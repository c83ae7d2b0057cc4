// CancelButton: marks a button as its screen's way back (a shop's close, a menu's resume). When
// the pad's B (the event system's Cancel) is not taken by the selected control, the topmost
// such button that is shown, usable and not covered is pressed.
#pragma once
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace nk {

class CancelButton final : public Component {
  NK_COMPONENT(CancelButton)
 public:
  static void Reflect(TypeBuilder<CancelButton>&) {}
};

}  // namespace nk
