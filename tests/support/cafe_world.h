// A test world with the shipped café booted and the random incidents off until a test asks
// for them, the base of the café scenario fixtures.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "console/game_boot.h"
#include "core/game_manager.h"
#include "platform/core/layers.h"
#include "support/test_world.h"

namespace nk::test {

class CafeWorldTest : public WorldTest {
 protected:
  ~CafeWorldTest() override {
    world.reset();
    Layers::Reset();
  }

  // Boots the café in `world` with `seed` and runs its first two frames; call it through
  // ASSERT_NO_FATAL_FAILURE.
  void BootCafe(uint64_t seed) {
    world->SetSeed(seed);
    ASSERT_TRUE(BootGame(*world, BootOptions{}));
    Frames(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->PercentageChanceMatiLampu = 0;
    gm->PercentageChanceInternetMati = 0;
    gm->percentageChanceSpawnBomber = 0;
  }

  GameManager* gm = nullptr;
};

}  // namespace nk::test
