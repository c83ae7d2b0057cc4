// OnTriggerWishingWell: the wishing well's talk point, there at night: using it asks the well
// for its reward.
#pragma once
#include "activities/talk_prompt.h"
#include "platform/core/component.h"
#include "player/i_trigger_event.h"

namespace nk {

class OnTriggerWishingWell : public Component, public ITriggerEvent, public ITalkPrompt {
  NK_COMPONENT(OnTriggerWishingWell)
 public:
  void Execute() override;
  std::vector<std::string> TalkPrompt() const override;
  static void Reflect(TypeBuilder<OnTriggerWishingWell>& t);
};

}  // namespace nk
