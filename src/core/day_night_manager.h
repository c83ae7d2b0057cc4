// DayNightManager: the café's clock. Advances the time of day, lights the scene for it (ambient
// colours, the sun, the sky blend), keeps the night flag and announces day, night and the time.
#pragma once
#include <cmath>
#include <limits>

#include "core/day_night_lightning_preset.h"
#include "platform/core/component.h"
#include "platform/core/event.h"
#include "platform/core/persistent_call.h"
#include "platform/render/light.h"

namespace nk {

class DayNightManager : public Component {
  NK_COMPONENT(DayNightManager)
 public:
  // The sun's fixed second and third angles; the first follows the time of day.
  static constexpr float SUN_YAW = -47.651f;
  static constexpr float SUN_ROLL = -20.793f;

  Ref<Light> directionalLight;                 // the sun; may be null
  Ref<DayNightLightningPreset> lightPreset;    // null: the clock does not run
  float timeOfDay = 0;                         // hours in [0, 24); 9.5 is 9:30
  float realLifeSecondsTo1InGameMinute = 1;    // 0 or less stops the clock
  float dayStarts = 0, dayEnds = 0;            // pure day sky between these
  float nightStarts = 0, nightEnds = 0;        // pure night sky from nightStarts through midnight to nightEnds
  float dayStartsNightEnds = 0;                // first hour of the day for the night flag
  float nightStartsDayEnds = 0;                // first hour of the night for the night flag
  bool _isNight = false;
  UnityEvent dayStartEvent;
  UnityEvent nightStartEvent;
  Event<int, int> timeChanged;                 // (hour, minute), every frame the clock runs
  Vector3 directionalLightRot{0, 0, 0};        // the sun's angles in degrees

  // The whole hour and minute of the time of day, as timeChanged announces them.
  int Hour() const { return static_cast<int>(std::floor(timeOfDay)); }
  int Minute() const { return static_cast<int>(std::floor((timeOfDay - std::floor(timeOfDay)) * 60.0f)); }

  bool IsNight() const { return _isNight; }
  // Stores the flag and raises nightStartEvent (true) or dayStartEvent (false).
  void SetIsNight(bool value);
  // Day from dayStartsNightEnds (inclusive) to nightStartsDayEnds (exclusive).
  bool IsDay(float t) const { return dayStartsNightEnds <= t && t < nightStartsDayEnds; }
  // Lighting for a fraction of the day (0..1).
  void UpdateLightning(float timePercent);
  // The sky blend for the current time: 0 the day sky, 1 the night sky.
  float DayNightSkyboxMatValue() const;

  void Start() override;
  void Update() override;

  // The clock the clock text and the street lights follow: the game state's `dayNightManager`
  // when the scene has a game state, else the first active clock of the world.
  static DayNightManager* SceneClock();

  static void Reflect(TypeBuilder<DayNightManager>& t);

 private:
  // The running sum in double: a float sum of 1/60 s steps loses a game minute in an hour.
  // timeOfDay stays a float (the save keeps one) and is what anyone else reads or writes; a
  // value written from outside (a load, the console) restarts the sum from it.
  double _hours = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace nk
