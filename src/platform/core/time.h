// Frame time of the current world: scaled and unscaled deltas, time scale, fixed step.
#pragma once
#include <cstdint>

namespace nk {

struct TimeState {
  float deltaTime = 0;          // scaled, clamped to maximumDeltaTime
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double time = 0;              // scaled seconds since the world began
  double unscaledTime = 0;
  double fixedTime = 0;
  int64_t frameCount = 0;
  bool inFixedStep = false;
};

namespace Time {
// Inside FixedUpdate this is the fixed step, as the physics sees it.
float deltaTime();
float unscaledDeltaTime();
float timeScale();
void SetTimeScale(float scale);
float fixedDeltaTime();
double time();
double unscaledTime();
int64_t frameCount();
}  // namespace Time

}  // namespace nk
