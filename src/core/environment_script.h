// EnvironmentScript: the street lights, on at night and off by day.
#pragma once
#include <vector>

#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"

namespace nk {

class EnvironmentScript : public Component {
  NK_COMPONENT(EnvironmentScript)
 public:
  std::vector<Ref<GameObject>> _streetLights;

  // Activates or deactivates every street light.
  void SetLights(bool state);

  void Start() override;

  static void Reflect(TypeBuilder<EnvironmentScript>& t);

 private:
  Subscription onDay_;
  Subscription onNight_;
};

}  // namespace nk
