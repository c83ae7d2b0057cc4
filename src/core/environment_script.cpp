// Street lights following the clock's day and night events.
#include "core/environment_script.h"

#include "core/day_night_manager.h"

namespace nk {

void EnvironmentScript::SetLights(bool state) {
  for (const auto& light : _streetLights)
    if (light) light->SetActive(state);
}

void EnvironmentScript::Start() {
  DayNightManager* clock = DayNightManager::SceneClock();
  if (!clock) return;
  Ref<EnvironmentScript> self(this);
  onDay_ = Subscription(clock->dayStartEvent.listeners(), [self] {
    if (EnvironmentScript* e = self.Get()) e->SetLights(false);
  });
  onNight_ = Subscription(clock->nightStartEvent.listeners(), [self] {
    if (EnvironmentScript* e = self.Get()) e->SetLights(true);
  });
  SetLights(clock->IsNight());
}

void EnvironmentScript::Reflect(TypeBuilder<EnvironmentScript>& t) {
  t.Field("_streetLights", &EnvironmentScript::_streetLights);
  t.Method("SetLights", &EnvironmentScript::SetLights);
}

NK_REGISTER_COMPONENT(EnvironmentScript)

}  // namespace nk
