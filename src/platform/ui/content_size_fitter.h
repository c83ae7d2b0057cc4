// ContentSizeFitter: sizes its own element to what its layout group (or text) needs, so a
// list grows with its entries and a scroll view knows how far it can scroll.
#pragma once
#include "platform/core/component.h"
#include "platform/ui/ui_types.h"

namespace nk {

class ContentSizeFitter final : public Component {
  NK_COMPONENT(ContentSizeFitter)
 public:
  static void Reflect(TypeBuilder<ContentSizeFitter>& t);

  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;

  void Fit();
  void Awake() override;
};

}  // namespace nk
