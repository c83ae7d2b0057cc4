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
#include "support/cafe_world.h"

namespace nk::test {

class ShopTest : public CafeWorldTest {
 protected:
  void SetUp() override { Boot(); }

  // An empty world on the same data folder, as after quitting the game.
  void NewWorld() {
    world.reset();
    Layers::Reset();
    world = std::make_unique<World>();
  }
  // A fresh world on the same data folder, as a restart of the game.
  void Boot() {
    if (gm) NewWorld();
    ASSERT_NO_FATAL_FAILURE(BootCafe(20240607));
    shop = ShopInstance::Instance();
    ASSERT_NE(shop, nullptr);
    save = SaveLoadDataManager::Instance();
    ASSERT_NE(save, nullptr);
  }

  RandomStream& ShopDraws() { return Random::Stream("shop"); }

  ShopInstance* shop = nullptr;
  SaveLoadDataManager* save = nullptr;
};

}  // namespace nk::test
