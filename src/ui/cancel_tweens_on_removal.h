// CancelTweensOnRemoval: cancels every tween of its object when the object goes away, so no
// completion of a removed panel or button runs later. Base of the animated UI helpers.
#pragma once
#include "platform/core/component.h"

namespace nk {

class CancelTweensOnRemoval : public Component {
  NK_COMPONENT(CancelTweensOnRemoval)
 public:
  void OnDestroy() override;
  static void Reflect(TypeBuilder<CancelTweensOnRemoval>&) {}
};

}  // namespace nk
