// A café clock with a sun, a sky material and a plain preset: ambient sky from black at midnight
// to white at the next midnight, so the colour shows which fraction of the day was lit.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/day_night_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "support/test_world.h"

namespace nk::test {

class ClockTest : public WorldTest {
 protected:
  ClockTest() {
    preset.ambientSkyColor = Gradient({{Color::Black(), 0}, {Color::White(), 1}}, {});
    preset.ambientEquatorColor = Gradient({{Color{0, 0, 0, 1}, 0}, {Color{0, 0, 1, 1}, 1}}, {});
    preset.directionalLightColor = Gradient({{Color{0, 0, 0, 1}, 0}, {Color{1, 0, 0, 1}, 1}}, {});
    sky.SetFloat(RenderSettings::CUBEMAP_TRANSITION, -1);
    RenderSettings::Current().skybox = &sky;

    sun = GameObject::Create("Sun")->AddComponent<Light>();
    clock = GameObject::Create("DayNight")->AddComponent<DayNightManager>();
    clock->directionalLight = sun;
    clock->lightPreset = &preset;
    clock->timeOfDay = 9;
    clock->dayStarts = 8;
    clock->dayEnds = 16;
    clock->nightStarts = 20;
    clock->nightEnds = 4;
    clock->dayStartsNightEnds = 6;
    clock->nightStartsDayEnds = 18;
    clock->dayStartEvent.AddListener([this] { events.push_back("day"); });
    clock->nightStartEvent.AddListener([this] { events.push_back("night"); });
    clock->timeChanged.Add([this](int h, int m) { times.push_back({h, m}); });
  }

  // Still time: the clock shows `t` on every frame.
  void StopAt(float t) {
    clock->timeOfDay = t;
    clock->realLifeSecondsTo1InGameMinute = 0;
  }
  float SkyValue() const { return sky.GetFloat(RenderSettings::CUBEMAP_TRANSITION); }

  DayNightLightningPreset preset;
  Material sky;
  Light* sun = nullptr;
  DayNightManager* clock = nullptr;
  std::vector<std::string> events;
  std::vector<std::pair<int, int>> times;
};

}  // namespace nk::test
