// The clock: time of day, lighting, the night flag and the day, night and time events.
#include "core/day_night_manager.h"

#include <cmath>
#include <string>

#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/render_settings.h"

namespace nk {
namespace {

// Into [0, 24). A time read from an old or damaged save may be negative or not a number: a
// negative time would show as "-1:-30", and a non-number cannot be turned into hours at all.
float WrapHours(float t) {
  if (!std::isfinite(t)) {
    Log::Warning("DayNightManager", "time of day " + std::to_string(t) + " is not a number of hours; reset to 0:00");
    return 0.0f;
  }
  t = std::fmod(t, 24.0f);
  if (t < 0) t += 24.0f;
  // A tiny negative remainder plus 24 can round up to 24 itself.
  return t >= 24.0f ? 0.0f : t;
}

}  // namespace

DayNightManager* DayNightManager::SceneClock() {
  if (GameManager* game = GameManager::Instance()) return game->dayNightManager.Get();
  World* w = World::CurrentOrNull();
  return w ? w->FindObjectOfType<DayNightManager>() : nullptr;
}

void DayNightManager::SetIsNight(bool value) {
  _isNight = value;
  if (value) nightStartEvent.Invoke();
  else dayStartEvent.Invoke();
}

void DayNightManager::Start() {
  if (directionalLight) directionalLightRot = directionalLight->transform()->localEulerAngles();
  SetIsNight(!IsDay(timeOfDay));
}

void DayNightManager::Update() {
  if (!lightPreset) return;
  // The scaled frame time: the clock stands still while the game is paused.
  if (static_cast<float>(_hours) != timeOfDay) _hours = WrapHours(timeOfDay);
  if (realLifeSecondsTo1InGameMinute > 0) {
    _hours += static_cast<double>(Time::deltaTime()) / realLifeSecondsTo1InGameMinute / 60.0;
    if (_hours >= 24.0) _hours = std::fmod(_hours, 24.0);
  }
  timeOfDay = static_cast<float>(_hours);
  // A sum just below 24 can round up to 24 in float.
  if (timeOfDay >= 24.0f) _hours = timeOfDay = 0.0f;
  UpdateLightning(timeOfDay / 24.0f);

  bool day = IsDay(timeOfDay);
  if (day && _isNight) SetIsNight(false);
  else if (!day && !_isNight) SetIsNight(true);

  timeChanged.Invoke(Hour(), Minute());
}

void DayNightManager::UpdateLightning(float timePercent) {
  if (!lightPreset) return;
  RenderSettings& rs = RenderSettings::Current();
  rs.ambientSkyColor = lightPreset->ambientSkyColor.Evaluate(timePercent);
  rs.ambientEquatorColor = lightPreset->ambientEquatorColor.Evaluate(timePercent);
  if (!directionalLight) return;
  if (rs.skybox) rs.skybox->SetFloat(RenderSettings::CUBEMAP_TRANSITION, DayNightSkyboxMatValue());
  directionalLight->color = lightPreset->directionalLightColor.Evaluate(timePercent);
  // Level at 6:00, overhead at noon, level the other way at 18:00, and held below the horizon
  // at night instead of circling under the floor.
  directionalLightRot = {timePercent * 360.0f - 90.0f, SUN_YAW, SUN_ROLL};
  Vector3 shown = directionalLightRot;
  shown.x = std::fmin(std::fmax(shown.x, 0.0f), 180.0f);
  directionalLight->transform()->SetLocalEulerAngles(shown);
}

float DayNightManager::DayNightSkyboxMatValue() const {
  float t = timeOfDay;
  if (dayStarts <= t && t <= dayEnds) return 0.0f;
  if (dayEnds < t && t < nightStarts) return (t - dayEnds) / (nightStarts - dayEnds);
  if (t >= nightStarts) return 1.0f;
  if (t <= nightEnds) return 1.0f;
  return 1.0f - (t - nightEnds) / (dayStarts - nightEnds);
}

void DayNightManager::Reflect(TypeBuilder<DayNightManager>& t) {
  t.Field("directionalLight", &DayNightManager::directionalLight);
  t.Field("lightPreset", &DayNightManager::lightPreset);
  t.Field("timeOfDay", &DayNightManager::timeOfDay);
  t.Default("realLifeSecondsTo1InGameMinute", &DayNightManager::realLifeSecondsTo1InGameMinute);
  t.Field("dayStarts", &DayNightManager::dayStarts);
  t.Field("dayEnds", &DayNightManager::dayEnds);
  t.Field("nightStarts", &DayNightManager::nightStarts);
  t.Field("nightEnds", &DayNightManager::nightEnds);
  t.Field("dayStartsNightEnds", &DayNightManager::dayStartsNightEnds);
  t.Field("nightStartsDayEnds", &DayNightManager::nightStartsDayEnds);
  t.Default("_isNight", &DayNightManager::_isNight);
  t.Default("dayStartEvent", &DayNightManager::dayStartEvent);
  t.Default("nightStartEvent", &DayNightManager::nightStartEvent);
  t.Property("IsNight", &DayNightManager::IsNight, &DayNightManager::SetIsNight);
  t.Method("UpdateLightning", &DayNightManager::UpdateLightning);
  t.ReadOnly("DayNightSkyboxMatValue", &DayNightManager::DayNightSkyboxMatValue);
}

NK_REGISTER_COMPONENT(DayNightManager)

}  // namespace nk
