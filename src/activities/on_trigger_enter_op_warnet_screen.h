// OnTriggerEnterOPWarnetScreen: the talk point at the operator's desk; each use switches the
// player between walking and the operator's screen.
#pragma once
#include "platform/core/component.h"
#include "player/i_trigger_event.h"

namespace nk {

class OPWarnetScreenScript;

class OnTriggerEnterOPWarnetScreen : public Component, public ITriggerEvent {
  NK_COMPONENT(OnTriggerEnterOPWarnetScreen)
 public:
  static void Reflect(TypeBuilder<OnTriggerEnterOPWarnetScreen>& t);

  // The operator's screen panel, shown while its view is on; may be empty.
  Ref<OPWarnetScreenScript> screen;

  void Execute() override;
};

}  // namespace nk
