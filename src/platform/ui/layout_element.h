// LayoutElement: overrides the sizes a layout group reads from an element, or keeps the
// element out of the layout. Negative values mean "not set".
#pragma once
#include "platform/core/component.h"

namespace nk {

class LayoutElement final : public Component {
  NK_COMPONENT(LayoutElement)
 public:
  static void Reflect(TypeBuilder<LayoutElement>& t);

  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;
};

}  // namespace nk
