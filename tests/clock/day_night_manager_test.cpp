// The clock: speed, wrap-around, the night flag's events, the time event, lighting and the sky.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "clock/clock_fixture.h"
#include "platform/core/time.h"

namespace nk::test {
namespace {

TEST_F(ClockTest, SixtySecondsOfPlayAreOneHour) {
  Seconds(60);
  // What the player reads: 10:00, not 9:59.
  EXPECT_EQ(clock->Hour(), 10);
  EXPECT_EQ(clock->Minute(), 0);
  EXPECT_NEAR(clock->timeOfDay, 10.0f, 1e-5f);
  // Slower clocks stretch the hour; a paused game stops it.
  clock->realLifeSecondsTo1InGameMinute = 2;
  Seconds(60);
  EXPECT_NEAR(clock->timeOfDay, 10.5f, 1e-3f);
  Time::SetTimeScale(0);
  Seconds(60);
  EXPECT_NEAR(clock->timeOfDay, 10.5f, 1e-3f);
}

// A whole game day of frames ends where it began, to within a game second.
TEST_F(ClockTest, ADayOfPlayDoesNotDrift) {
  Seconds(24 * 60);
  EXPECT_NEAR(clock->timeOfDay, 9.0f, 1.0f / 3600.0f);
  // A time set from outside (a load, the console) is where the clock goes on from.
  clock->timeOfDay = 15.5f;
  Seconds(30);
  EXPECT_NEAR(clock->timeOfDay, 16.0f, 1e-5f);
}

TEST_F(ClockTest, WrapsPastMidnight) {
  clock->timeOfDay = 23.9999f;
  Frames(1);
  EXPECT_GE(clock->timeOfDay, 0.0f);
  EXPECT_LT(clock->timeOfDay, 0.001f);
  ASSERT_FALSE(times.empty());
  EXPECT_EQ(times.back(), std::make_pair(0, 0));
}

// A saved time from an old or damaged file still gives a clock time in [0, 24).
TEST_F(ClockTest, TimesOutsideTheDayAreBroughtIntoIt) {
  struct Case {
    float saved;
    float expected;
    int warnings;
  };
  for (const Case& c : {Case{-1.0f, 23.0f, 0}, Case{49.5f, 1.5f, 0}, Case{-0.0f, 0.0f, 0},
                        Case{std::numeric_limits<float>::quiet_NaN(), 0.0f, 1},
                        Case{std::numeric_limits<float>::infinity(), 0.0f, 1}}) {
    log.Clear();
    StopAt(c.saved);
    Frames(1);
    EXPECT_FLOAT_EQ(clock->timeOfDay, c.expected) << c.saved;
    EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.saved;
    EXPECT_GE(times.back().first, 0);
    EXPECT_LT(times.back().first, 24);
    EXPECT_GE(times.back().second, 0);
  }
}

TEST_F(ClockTest, ASceneStartedAtNightRaisesTheNightEventOnce) {
  clock->timeOfDay = 22;
  Frames(1);
  EXPECT_TRUE(clock->IsNight());
  EXPECT_EQ(events, (std::vector<std::string>{"night"}));
  Frames(30);
  EXPECT_EQ(events, (std::vector<std::string>{"night"}));
}

TEST_F(ClockTest, DayAndNightEachBeginOnceWhenTheTestChangesItsAnswer) {
  clock->timeOfDay = 17.99f;
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"day"}));
  Seconds(2);  // past 18:00, the first hour of the night
  EXPECT_TRUE(clock->IsNight());
  EXPECT_EQ(events, (std::vector<std::string>{"day", "night"}));
  clock->timeOfDay = 5.99f;
  Seconds(2);  // past 6:00
  EXPECT_FALSE(clock->IsNight());
  EXPECT_EQ(events, (std::vector<std::string>{"day", "night", "day"}));
  Seconds(5);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(ClockTest, TheNightFlagsWindowIncludesItsStartAndExcludesItsEnd) {
  EXPECT_TRUE(clock->IsDay(6));
  EXPECT_TRUE(clock->IsDay(17.999f));
  EXPECT_FALSE(clock->IsDay(18));
  EXPECT_FALSE(clock->IsDay(5.999f));
  EXPECT_FALSE(clock->IsDay(0));
}

TEST_F(ClockTest, WritingTheFlagRaisesItsEvent) {
  clock->SetIsNight(true);
  clock->SetIsNight(false);
  EXPECT_EQ(events, (std::vector<std::string>{"night", "day"}));
}

TEST_F(ClockTest, TimeChangedCarriesHourAndWholeMinutes) {
  struct Case {
    float t;
    std::pair<int, int> expected;
  };
  for (const Case& c : {Case{9.5f, {9, 30}}, Case{0.999f, {0, 59}}, Case{23.99f, {23, 59}}, Case{12.0f, {12, 0}}}) {
    StopAt(c.t);
    times.clear();
    Frames(2);
    ASSERT_EQ(times.size(), 2u) << c.t;  // every frame
    EXPECT_EQ(times.back(), c.expected) << c.t;
  }
}

TEST_F(ClockTest, AStoppedClockStillLightsAndAnnounces) {
  StopAt(17.5f);
  Frames(3);
  EXPECT_FLOAT_EQ(clock->timeOfDay, 17.5f);
  EXPECT_EQ(times.size(), 3u);
  EXPECT_NEAR(RenderSettings::Current().ambientSkyColor.r, 17.5f / 24, 1e-4f);
  // The game state moves the stopped clock: lighting and the night event follow at the next frame.
  clock->timeOfDay = 19;
  Frames(1);
  EXPECT_FLOAT_EQ(clock->timeOfDay, 19.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"day", "night"}));
  EXPECT_NEAR(RenderSettings::Current().ambientSkyColor.r, 19.0f / 24, 1e-4f);
  EXPECT_EQ(times.back(), std::make_pair(19, 0));
}

TEST_F(ClockTest, WithoutAPresetTheTimeStandsAndOnlyTheFirstFrameAnnounces) {
  clock->lightPreset = nullptr;
  clock->timeOfDay = 17.99f;
  Color ambient = RenderSettings::Current().ambientSkyColor;
  sun->transform()->SetLocalEulerAngles({30, 10, 0});
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"day"}));
  // The first frame still reads the sun's angles.
  EXPECT_NEAR(clock->directionalLightRot.x, 30.0f, 1e-3f);
  Seconds(10);
  EXPECT_FLOAT_EQ(clock->timeOfDay, 17.99f);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_TRUE(times.empty());
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, ambient);
  EXPECT_FLOAT_EQ(SkyValue(), -1.0f);
  EXPECT_NEAR(clock->directionalLightRot.x, 30.0f, 1e-3f);
}

TEST_F(ClockTest, SkyBlendsFromDayToNightAndBack) {
  struct Case {
    float t;
    float sky;
  };
  for (const Case& c : {Case{12, 0}, Case{8, 0}, Case{16, 0}, Case{18, 0.5f}, Case{19, 0.75f}, Case{20, 1},
                        Case{23.5f, 1}, Case{0, 1}, Case{4, 1}, Case{6, 0.5f}, Case{7, 0.25f}}) {
    StopAt(c.t);
    EXPECT_FLOAT_EQ(clock->DayNightSkyboxMatValue(), c.sky) << c.t;
    Frames(1);
    EXPECT_FLOAT_EQ(SkyValue(), c.sky) << c.t;
  }
}

TEST_F(ClockTest, WithoutASunOnlyTheAmbientColoursFollow) {
  clock->directionalLight = nullptr;
  StopAt(12);
  Frames(1);
  EXPECT_NEAR(RenderSettings::Current().ambientSkyColor.g, 0.5f, 1e-4f);
  EXPECT_NEAR(RenderSettings::Current().ambientEquatorColor.b, 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(SkyValue(), -1.0f);
}

TEST_F(ClockTest, SunRisesAtSixStandsOverheadAtNoonAndSetsAtSix) {
  struct Case {
    float t;
    float raw;    // directionalLightRot.x
    float shown;  // the angle the sun is turned to
  };
  for (const Case& c : {Case{6, 0, 0}, Case{12, 90, 90}, Case{18, 180, 180}, Case{3, -45, 0}, Case{0, -90, 0},
                        Case{21, 225, 180}}) {
    StopAt(c.t);
    Frames(1);
    EXPECT_NEAR(clock->directionalLightRot.x, c.raw, 1e-3f) << c.t;
    EXPECT_FLOAT_EQ(clock->directionalLightRot.y, DayNightManager::SUN_YAW);
    EXPECT_FLOAT_EQ(clock->directionalLightRot.z, DayNightManager::SUN_ROLL);
    Quaternion expected = math::Euler(c.shown, DayNightManager::SUN_YAW, DayNightManager::SUN_ROLL);
    EXPECT_NEAR(std::abs(glm::dot(sun->transform()->localRotation(), expected)), 1.0f, 1e-5f) << c.t;
    EXPECT_NEAR(sun->color.r, c.t / 24, 1e-4f) << c.t;
  }
  // Positive angles pitch down: straight down at noon, level at six, the other way at six.
  StopAt(12);
  Frames(1);
  EXPECT_NEAR(sun->direction().y, -1.0f, 1e-4f);
  StopAt(6);
  Frames(1);
  Vector3 morning = sun->direction();
  StopAt(18);
  Frames(1);
  Vector3 evening = sun->direction();
  EXPECT_NEAR(morning.y, 0.0f, 1e-4f);
  EXPECT_NEAR(evening.y, 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(morning, evening), -1.0f, 1e-4f);
}

}  // namespace
}  // namespace nk::test
