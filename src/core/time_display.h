// TimeDisplay: the clock text ("09:05"), following the game scene's clock while it is shown.
#pragma once
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/ui/text.h"

namespace nk {

class TimeDisplay : public Component {
  NK_COMPONENT(TimeDisplay)
 public:
  Ref<Text> text;

  // Two-digit hour, ":", two-digit minute.
  void UpdateTimeDisplay(int hour, int minute);

  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Reflect(TypeBuilder<TimeDisplay>& t);

 private:
  void Follow();
  Subscription following_;
  bool isFollowing_ = false;
};

}  // namespace nk
