// PivotHelper: marks the temporary parent that gives a ghost a pivot at its base.
#pragma once
#include "platform/core/component.h"

namespace nk {

class PivotHelper : public Component {
  NK_COMPONENT(PivotHelper)
 public:
  // How long the emptied parent lingers before it goes.
  static constexpr float DESTROY_DELAY = 0.1f;

  // Lets go of the ghost below (keeping its world pose), removes this parent a moment later
  // and returns the ghost; null when there is none.
  Transform* DeletePivot();
};

}  // namespace nk
