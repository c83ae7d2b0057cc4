// The economy as a new player meets it, measured on the players' café through the real loop:
// what the starting money buys, how fast a first-tier set pays for itself, and how many sets
// carry the guard's salary. docs/BALANCE.md quotes the figures this run prints.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "computers/computer_set_script.h"
#include "console/game_boot.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/core/asset.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

// The guard's salary: Lp100.000 for five minutes of play.
constexpr float GUARD_SALARY = 100000;
constexpr float GUARD_SHIFT_MINUTES = 5;
// A player at the desk takes a moment to read a proposal before accepting it.
constexpr float ACCEPT_DELAY = 2;
constexpr float PLAYED_MINUTES = 15;

const char* const KINDS[] = {"table", "chair", "monitor", "keyboard", "tower", "mouse"};

class BalanceTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(20261223, BootOptions{.scene = "Warnet"}));
    // The café left to itself: incidents and children are the player's to deal with, and
    // a fight with no one to end it would stop every set for good.
    gm->percentageChanceSpawnBocahNonton = 0;
    gm->percentageChanceSpawnBocahBerantem = 0;
  }

  float SetPrice(int tier) const {
    float sum = 0;
    for (const char* kind : KINDS) {
      std::string id = "shop-" + std::string(kind) + "-" + std::to_string(tier);
      auto* item = world->Service<AssetDatabase>().FindAs<ShopItemPC>(id);
      EXPECT_NE(item, nullptr) << id;
      if (item) sum += item->Price();
    }
    return sum;
  }

  // Plays the café for `minutes` with every proposal accepted after the operator's moment;
  // returns the money it earned.
  float Play(const std::vector<ComputerSetScript*>& sets, float minutes) {
    std::vector<float> waited(sets.size(), 0);
    float before = gm->Money();
    const float dt = 1.0f / 60.0f;
    int frames = static_cast<int>(minutes * 60 / dt);
    for (int f = 0; f < frames; ++f) {
      world->RunFrames(1, dt);
      for (size_t i = 0; i < sets.size(); ++i) {
        if (sets[i]->State() != PCState::WaitBilling) {
          waited[i] = 0;
          continue;
        }
        waited[i] += dt;
        if (waited[i] >= ACCEPT_DELAY) sets[i]->AcceptBilling();
      }
    }
    return gm->Money() - before;
  }
};

// Four first-tier sets in the middle row, played for a quarter of an hour from the morning.
TEST_F(BalanceTest, AFirstSetPaysBackInAboutFifteenMinutesAndFourSetsCarryTheGuard) {
  const float setPrice = SetPrice(1);
  const float startMoney = gm->Money();
  EXPECT_GE(startMoney, setPrice) << "a new game affords its first complete set";

  std::vector<ComputerSetScript*> sets;
  for (float x : {-3.0f, -1.5f, 1.5f, 3.0f}) sets.push_back(BuildPc({x, 0, 7.1f}, 1).set);
  for (auto* s : sets) ASSERT_NE(s, nullptr);

  const float earned = Play(sets, PLAYED_MINUTES);
  const float perSetMinute = earned / static_cast<float>(sets.size()) / PLAYED_MINUTES;
  ASSERT_GT(perSetMinute, 0) << "the sets earned nothing";
  const float paybackMinutes = setPrice / perSetMinute;
  const float setsForGuard = GUARD_SALARY / GUARD_SHIFT_MINUTES / perSetMinute;
  std::printf(
      "balance: start Lp%.0f, tier-1 set Lp%.0f, %zu sets earned Lp%.0f in %.0f min: Lp%.0f per set per minute, "
      "payback %.1f min, guard salary needs %.1f sets\n",
      startMoney, setPrice, sets.size(), earned, PLAYED_MINUTES, perSetMinute, paybackMinutes, setsForGuard);

  // Other seeds give 13.8 to 17.8 minutes.
  EXPECT_NEAR(paybackMinutes, 15, 4) << "the first set should earn its price back in about fifteen minutes";
  // Other seeds give 4.0 to 5.1 sets; a change that needs six or more has broken the target.
  EXPECT_GE(setsForGuard, 3) << "the guard's salary should become affordable around four sets";
  EXPECT_LE(setsForGuard, 5.5) << "the guard's salary should become affordable around four sets";
}

}  // namespace
}  // namespace nk::test
