// What follows the clock: the clock text and the street lights; and the clock written as scene
// data with the shipped preset and sky.
#include <gtest/gtest.h>

#include "clock/clock_fixture.h"
#include "core/environment_script.h"
#include "core/game_manager.h"
#include "core/time_display.h"
#include "platform/core/layers.h"
#include "platform/scene/game_data.h"
#include "platform/scene/scene_loader.h"
#include "platform/ui/text.h"

namespace nk::test {
namespace {

class ClockDisplayTest : public ClockTest {
 protected:
  TimeDisplay* NewDisplay() {
    GameObject* go = GameObject::Create("Clock");
    Text* label = go->AddComponent<Text>();
    TimeDisplay* d = go->AddComponent<TimeDisplay>();
    d->text = label;
    return d;
  }
};

TEST_F(ClockDisplayTest, TextShowsTwoDigitHoursAndMinutes) {
  TimeDisplay* d = NewDisplay();
  struct Case {
    int h, m;
    const char* text;
  };
  for (const Case& c : {Case{9, 5, "09:05"}, Case{0, 0, "00:00"}, Case{23, 59, "23:59"}, Case{12, 30, "12:30"}}) {
    d->UpdateTimeDisplay(c.h, c.m);
    EXPECT_EQ(d->text->text, c.text);
  }
}

TEST_F(ClockDisplayTest, FollowsTheClockOnlyWhileShown) {
  TimeDisplay* d = NewDisplay();
  StopAt(9.5f);
  Frames(1);
  EXPECT_EQ(d->text->text, "09:30");
  d->gameObject()->SetActive(false);
  clock->timeOfDay = 0.999f;
  Frames(1);
  EXPECT_EQ(d->text->text, "09:30");
  // Shown again it follows again, once: hiding and showing never doubles the subscription.
  d->gameObject()->SetActive(true);
  d->gameObject()->SetActive(false);
  d->gameObject()->SetActive(true);
  EXPECT_EQ(clock->timeChanged.Count(), 2u);  // the fixture's own listener and the display
  Frames(1);
  EXPECT_EQ(d->text->text, "00:59");
}

TEST_F(ClockDisplayTest, ADisplayShownBeforeTheClockExistsPicksItUpAtItsFirstFrame) {
  world->DestroyImmediate(clock->gameObject());
  TimeDisplay* d = NewDisplay();
  DayNightManager* late = GameObject::Create("DayNight2")->AddComponent<DayNightManager>();
  late->lightPreset = &preset;
  late->timeOfDay = 14.25f;
  late->realLifeSecondsTo1InGameMinute = 0;
  Frames(1);
  EXPECT_EQ(d->text->text, "14:15");
}

TEST_F(ClockDisplayTest, WithAGameStateTheDisplaysFollowItsClock) {
  DayNightManager* other = GameObject::Create("Other")->AddComponent<DayNightManager>();
  other->lightPreset = &preset;
  other->timeOfDay = 23;
  other->realLifeSecondsTo1InGameMinute = 0;
  other->dayStartsNightEnds = 6;
  other->nightStartsDayEnds = 18;
  GameManager* game = GameObject::Create("GameManager")->AddComponent<GameManager>();
  game->dayNightManager = other;
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->SetActive(false);
  auto* env = GameObject::Create("Street")->AddComponent<EnvironmentScript>();
  env->_streetLights.push_back(Ref<GameObject>(lamp));
  TimeDisplay* d = NewDisplay();
  StopAt(22);  // the first clock in the scene, at night: not the one to follow
  Frames(1);
  // The game state set its clock to the record's time (9:00) at its first frame.
  EXPECT_EQ(d->text->text, "09:00");
  EXPECT_EQ(other->timeOfDay, 9.0f);
  // The lamps took the night flag of the game state's clock, raised at 23:00 before the game
  // state moved it; its first update then turned the day back on.
  EXPECT_FALSE(lamp->activeSelf());
  // A game state without a clock: nothing to follow.
  game->dayNightManager = nullptr;
  TimeDisplay* second = NewDisplay();
  Frames(1);
  EXPECT_EQ(second->text->text, "");
}

TEST_F(ClockDisplayTest, StreetLightsAreOnAtNightOnly) {
  std::vector<GameObject*> lamps{GameObject::Create("Lamp1"), GameObject::Create("Lamp2")};
  auto* env = GameObject::Create("Street")->AddComponent<EnvironmentScript>();
  for (GameObject* l : lamps) env->_streetLights.push_back(Ref<GameObject>(l));
  env->_streetLights.push_back(nullptr);  // a lamp removed from the street
  clock->timeOfDay = 17.99f;
  Frames(1);
  for (GameObject* l : lamps) EXPECT_FALSE(l->activeSelf());
  Seconds(2);
  for (GameObject* l : lamps) EXPECT_TRUE(l->activeSelf());
  clock->timeOfDay = 5.99f;
  Seconds(2);
  for (GameObject* l : lamps) EXPECT_FALSE(l->activeSelf());
}

TEST_F(ClockDisplayTest, StreetLightsStartAsTheNightFlagSays) {
  GameObject* lamp = GameObject::Create("Lamp");
  lamp->SetActive(false);
  clock->timeOfDay = 23;
  auto* env = GameObject::Create("Street")->AddComponent<EnvironmentScript>();
  env->_streetLights.push_back(Ref<GameObject>(lamp));
  Frames(1);
  EXPECT_TRUE(lamp->activeSelf());
}

class ShippedLightingTest : public WorldTest {
 protected:
  ~ShippedLightingTest() override { Layers::Reset(); }
};

TEST_F(ShippedLightingTest, TheCafesClockFromSceneData) {
  LoadResult r = GameData::LoadAll(*world, NK_SOURCE_DATA_DIR);
  ASSERT_TRUE(r.ok()) << r.Text();
  r = SceneLoader::LoadText(*world, R"({"objects": [
    {"name": "Lighting", "components": [{"type": "SceneRenderSettings",
      "settings": {"skybox": {"asset": "sky-day-night"}}}]},
    {"name": "Sun", "rotation": [50, -30, 0], "components": [{"type": "Light"}]},
    {"name": "Lamp", "active": false},
    {"name": "Street", "components": [{"type": "EnvironmentScript", "_streetLights": [{"ref": "Lamp"}]}]},
    {"name": "DayNight", "components": [{"type": "DayNightManager", "directionalLight": {"ref": "Sun"},
      "lightPreset": {"asset": "dayNightPreset"}, "timeOfDay": 12, "realLifeSecondsTo1InGameMinute": 0,
      "dayStarts": 7, "dayEnds": 17, "nightStarts": 19.5, "nightEnds": 4.5,
      "dayStartsNightEnds": 6, "nightStartsDayEnds": 18,
      "nightStartEvent": [{"target": {"ref": "Street"}, "method": "EnvironmentScript.SetLights", "arg": true}]}]}
  ]})", "scenes/ClockTest.json");
  ASSERT_TRUE(r.ok()) << r.Text();
  auto* clock = world->FindByName("DayNight")->GetComponent<DayNightManager>();
  auto luminance = [](const Color& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };

  Frames(1);
  Color noonSky = RenderSettings::Current().ambientSkyColor;
  Color noonSun = clock->directionalLight->color;
  EXPECT_FLOAT_EQ(RenderSettings::Current().skybox->GetFloat(RenderSettings::CUBEMAP_TRANSITION), 0.0f);
  EXPECT_FALSE(world->FindByName("Lamp")->activeSelf());

  clock->timeOfDay = 23;
  Frames(1);
  EXPECT_TRUE(world->FindByName("Lamp")->activeSelf());
  EXPECT_FLOAT_EQ(RenderSettings::Current().skybox->GetFloat(RenderSettings::CUBEMAP_TRANSITION), 1.0f);
  // Nights are clearly darker than noon, and the sun turns a warm orange at dusk.
  EXPECT_LT(luminance(RenderSettings::Current().ambientSkyColor), luminance(noonSky) * 0.3f);
  EXPECT_LT(luminance(clock->directionalLight->color), luminance(noonSun) * 0.3f);
  clock->timeOfDay = 18;
  Frames(1);
  Color dusk = clock->directionalLight->color;
  EXPECT_GT(dusk.r, dusk.b * 1.5f);
}

}  // namespace
}  // namespace nk::test
