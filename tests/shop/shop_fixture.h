// The shipped café booted headless with a fixed seed, for the shop: its panel, its delivery
// points and the save file it writes; a second boot reads what the first one saved.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/game_boot.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/layers.h"
#include "platform/core/random.h"
#include "shop/shop_instance.h"
#include "support/test_world.h"

namespace nk::test {

class ShopTest : public WorldTest {
 protected:
  ~ShopTest() override {
    world.reset();
    Layers::Reset();
  }
  void SetUp() override { Boot(); }

  // A fresh world on the same data folder, as a restart of the game.
  void Boot() {
    if (gm) {
      world.reset();
      Layers::Reset();
      world = std::make_unique<World>();
    }
    world->SetSeed(20240607);
    ASSERT_TRUE(BootGame(*world, BootOptions{}));
    Frames(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->PercentageChanceMatiLampu = 0;
    gm->PercentageChanceInternetMati = 0;
    gm->percentageChanceSpawnBomber = 0;
    shop = ShopInstance::Instance();
    ASSERT_NE(shop, nullptr);
    save = SaveLoadDataManager::Instance();
    ASSERT_NE(save, nullptr);
  }

  RandomStream& ShopDraws() { return Random::Stream("shop"); }

  GameManager* gm = nullptr;
  ShopInstance* shop = nullptr;
  SaveLoadDataManager* save = nullptr;
};

}  // namespace nk::test
