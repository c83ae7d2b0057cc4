// ChildRandomizer: a character's part with several variants (hair styles, caps, glasses) as
// direct children; at start exactly one stays switched on, or with canAllInactive maybe none.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class ChildRandomizer : public Component {
  NK_COMPONENT(ChildRandomizer)

 public:
  static void Reflect(TypeBuilder<ChildRandomizer>& t);

  // Filled at start with every direct child.
  std::vector<Ref<GameObject>> children;
  // One more outcome in the draw: every variant off.
  bool canAllInactive = false;

  void Start() override;
};

}  // namespace nk
