// The random incidents' timers, one table for all of them: the check interval, the draw from 1
// to 99 against the chance, the timer restarting after every check, standing still while the
// game is paused or the incident's own condition holds, and what each needs before it draws.
#include <functional>

#include "platform/core/time.h"
#include "set_fixture.h"

namespace nk::test {
namespace {

struct Row {
  const char* name;
  float GameManager::*interval;
  float GameManager::*chance;
  float GameManager::*timer;
  // Whether the incident was started by the last check.
  std::function<bool(const GameManager&, const LogCapture&)> started;
  // Ends it again, so the next check can start it anew.
  std::function<void(GameManager&)> end;
  // Makes the incident's timer stand still; null when nothing but a pause does.
  std::function<void(GameManager&)> holdStill;
};

class IncidentTimersTest : public SetTest {
 protected:
  IncidentTimersTest() {
    // Every check far away, so a row's test sees only its own draws.
    gm->bomberSpawnDurSec = gm->TriggerChanceMatiLampuDur = gm->TriggerChanceInternetMatiDur = 1e9f;
    BuildSet({0, 0, 0});
  }
  RandomStream& IncidentDraws() { return Random::Stream("incidents"); }
};

const Row kRows[] = {
    {"bomber", &GameManager::bomberSpawnDurSec, &GameManager::percentageChanceSpawnBomber, &GameManager::timerBomber,
     [](const GameManager&, const LogCapture& log) { return log.Count(LogLevel::Info, "no bomber template") > 0; },
     [](GameManager&) {}, [](GameManager& g) { g.SetIsWarnetOpen(false); }},
    {"power cut", &GameManager::TriggerChanceMatiLampuDur, &GameManager::PercentageChanceMatiLampu,
     &GameManager::_currentMatiLampuDur, [](const GameManager& g, const LogCapture&) { return g.IsMatiLampu(); },
     [](GameManager& g) { g.SetIsMatiLampu(false); }, [](GameManager& g) { g.SetIsMatiLampu(true); }},
    {"internet outage", &GameManager::TriggerChanceInternetMatiDur, &GameManager::PercentageChanceInternetMati,
     &GameManager::_currentInternetMatiDur, [](const GameManager& g, const LogCapture&) { return g.IsInternetMati(); },
     [](GameManager& g) { g.SetIsInternetMati(false); }, nullptr},
};

TEST_F(IncidentTimersTest, EachIncidentChecksAtItsIntervalAndDrawsAgainstItsChance) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    log.Clear();
    gm->*row.interval = 10;
    gm->*row.chance = 35;
    gm->*row.timer = 0;

    // Nothing is drawn before the interval is up.
    IncidentDraws().InjectInts({1});
    Seconds(9.9f);
    EXPECT_FALSE(row.started(*gm, log));
    EXPECT_NEAR(gm->*row.timer, 9.9f, 0.02f);
    // At the interval the injected 1 wins, and the timer starts again.
    Seconds(0.2f);
    EXPECT_TRUE(row.started(*gm, log));
    EXPECT_LT(gm->*row.timer, 0.2f);
    row.end(*gm);
    log.Clear();

    // 34 is the highest winning number for a chance of 35; 35 loses.
    IncidentDraws().InjectInts({35, 34});
    Seconds(10);
    EXPECT_FALSE(row.started(*gm, log)) << "35 loses against 35";
    Seconds(10);
    EXPECT_TRUE(row.started(*gm, log)) << "34 wins against 35";
    row.end(*gm);
    log.Clear();

    // A paused game stops the timer.
    const float before = gm->*row.timer;
    Time::SetTimeScale(0);
    Seconds(30);
    Time::SetTimeScale(1);
    EXPECT_FLOAT_EQ(gm->*row.timer, before);

    // The incident's own condition holds the timer where it is.
    if (row.holdStill) {
      Seconds(4);
      row.holdStill(*gm);
      const float held = gm->*row.timer;
      Seconds(25);
      EXPECT_FLOAT_EQ(gm->*row.timer, held);
      gm->SetIsWarnetOpen(true);
      gm->SetIsMatiLampu(false);
    }
    row.end(*gm);
    gm->*row.interval = 1e9f;
  }
}

// Power and internet are checked whether the café is open or not, and the internet also while
// it is down; the bomber's check with no complete set restarts the timer and draws nothing.
TEST_F(IncidentTimersTest, WhatEachCheckNeedsBeforeItDraws) {
  gm->SetIsWarnetOpen(false);
  gm->TriggerChanceMatiLampuDur = gm->TriggerChanceInternetMatiDur = 10;
  gm->_currentMatiLampuDur = gm->_currentInternetMatiDur = 0;
  gm->PercentageChanceMatiLampu = gm->PercentageChanceInternetMati = 35;
  IncidentDraws().InjectInts({1, 1});
  Seconds(10.1f);
  EXPECT_TRUE(gm->IsMatiLampu()) << "closed café";
  EXPECT_TRUE(gm->IsInternetMati()) << "closed café";
  int outages = 0;
  gm->OnInternetMati.AddListener([&] { ++outages; });
  IncidentDraws().InjectInts({1});
  Seconds(10);
  EXPECT_EQ(outages, 1) << "a win during an outage starts it again";
  gm->TriggerChanceMatiLampuDur = gm->TriggerChanceInternetMatiDur = 1e9f;

  gm->SetIsWarnetOpen(true);
  for (ComputerSetScript* set : gm->ComputerSets()) gm->RemoveComputer(set);
  ASSERT_TRUE(gm->ComputerSets().empty());
  gm->bomberSpawnDurSec = 10;
  gm->timerBomber = 0;
  gm->percentageChanceSpawnBomber = 35;
  IncidentDraws().InjectInts({1});
  Seconds(10.1f);
  EXPECT_LT(gm->timerBomber, 0.2f) << "the timer restarts";
  EXPECT_EQ(log.Count(LogLevel::Info, "no bomber template"), 0) << "nobody is sent to an empty café";
  // The 1 was not drawn: it is still the next draw, and the next set's check wins with it.
  BuildSet({3, 0, 0});
  Seconds(10);
  EXPECT_EQ(log.Count(LogLevel::Info, "no bomber template"), 1);
}

}  // namespace
}  // namespace nk::test
