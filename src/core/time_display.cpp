// The clock text and its subscription to the clock.
#include "core/time_display.h"

#include <cstdio>

#include "core/day_night_manager.h"

namespace nk {

void TimeDisplay::UpdateTimeDisplay(int hour, int minute) {
  if (!text) return;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d", hour, minute);
  text->SetText(buf);
}

void TimeDisplay::OnEnable() { Follow(); }

// A display woken in the same step as its scene's clock may have come first; it tries again
// before its first frame.
void TimeDisplay::Start() { Follow(); }

void TimeDisplay::OnDisable() {
  following_.Reset();
  isFollowing_ = false;
}

void TimeDisplay::Follow() {
  if (isFollowing_) return;
  DayNightManager* clock = DayNightManager::SceneClock();
  if (!clock) return;
  Ref<TimeDisplay> self(this);
  following_ = Subscription(clock->timeChanged, [self](int hour, int minute) {
    if (TimeDisplay* d = self.Get()) d->UpdateTimeDisplay(hour, minute);
  });
  isFollowing_ = true;
  // Shown again, it reads the time at once rather than a frame late.
  UpdateTimeDisplay(clock->Hour(), clock->Minute());
}

void TimeDisplay::Reflect(TypeBuilder<TimeDisplay>& t) { t.Field("text", &TimeDisplay::text); }

NK_REGISTER_COMPONENT(TimeDisplay)

}  // namespace nk
