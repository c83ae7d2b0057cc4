// The shipped catalogue keeps the rules the shop, the placer and the save file rely on; a small
// broken catalogue shows that each rule is really checked. Every shipped build item and its
// ghost also spawn in the players' café without an error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "catalogue/catalogue_check.h"
#include "console/game_boot.h"
#include "core/build_item.h"
#include "core/game_manager.h"
#include "platform/core/asset.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "support/game_script.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

class CatalogueDataTest : public WorldTest {
 protected:
  ~CatalogueDataTest() override {
    world.reset();
    Layers::Reset();
  }
};

TEST_F(CatalogueDataTest, ShippedCatalogueKeepsEveryRule) {
  std::vector<std::string> problems = CheckCatalogue(*world, NK_SOURCE_DATA_DIR);
  EXPECT_TRUE(problems.empty()) << JoinedLines(problems);
}

TEST_F(CatalogueDataTest, BrokenCatalogueIsCaughtRuleByRule) {
  std::vector<std::string> problems = CheckCatalogue(*world, std::string(NK_TEST_DATA_DIR) + "/catalogue_broken");
  const char* const expected[] = {
      "catalogue Catalogue lists monitor-1 twice",
      "catalogue Catalogue has poster poster-r-1 twice",
      "poster poster-r-1 has no picture",
      "mouse-1 is not in the catalogue",
      "stray is not in the catalogue",
      "monitor-2: icon 'icon-gone' does not exist",
      "stray has no ghost",
      "stray: its object is saved as 'monitor-1'",
      "monitor-2: its ghost has a solid collider on SolidGhost",
      "mouse-1: its ghost has no mesh renderer",
      "shop-monitor-2 names needs an English and an Indonesian text",
      "shop-mouse-1: icon 'icon-none' does not exist",
      "shop-mouse-1 has no price",
      "shop-mouse-1: its object is refunded as 'shop-monitor-1'",
      "shop-ghost-mouse sells 'ghost-mouse', which is no build item",
      "shop-monitor-1-again delivers another object than monitor-1 places",
      "item id monitor-1 is sold by both shop-monitor-1 and shop-monitor-1-again",
      "shop-monitor-2 costs no more than shop-monitor-1",
      "shop-monitor-2 adds no more bonus than shop-monitor-1",
      "BrokenShop tab 1: shop-monitor-2 is not a Tower",
      "BrokenShop tab 1: shop-mouse-1 is not dearer than the slot before",
      "BrokenShop tab 2 holds 1 items, not 3",
      "BrokenShop tab 2 shows shop-monitor-1 again",
      "BrokenShop tab 3 holds 0 items, not 3",
      "BrokenShop tab 7: shop-mouse-1 is a computer part on a decoration tab",
      "template BrokenShop text 'Shop' needs an English and an Indonesian text",
  };
  for (const char* line : expected) {
    EXPECT_NE(std::find(problems.begin(), problems.end(), line), problems.end()) << line << "\nfound:\n" << JoinedLines(problems);
  }
  // The sound records raise nothing.
  for (const std::string& p : problems) {
    EXPECT_EQ(p.find("Screen1Ghost"), std::string::npos) << p;
    EXPECT_NE(p.rfind("shop-monitor-1 ", 0), 0u) << p;
  }
}

TEST_F(CatalogueDataTest, AFolderThatDoesNotLoadIsOneProblem) {
  std::vector<std::string> problems = CheckCatalogue(*world, std::string(NK_TEST_DATA_DIR) + "/no-such-folder");
  ASSERT_EQ(problems.size(), 1u) << JoinedLines(problems);
  EXPECT_EQ(problems[0].rfind("load: ", 0), 0u) << problems[0];
}

// What the shop delivers and the placer previews, spawned in the café: each object wakes
// without an error and its ghost too.
TEST_F(CatalogueDataTest, EveryBuildItemAndGhostSpawnsInTheCafe) {
  ASSERT_TRUE(BootGame(*world, BootOptions{.scene = "Warnet"}));
  Frames(2);
  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  std::vector<BuildItem*> items = world->Service<AssetDatabase>().All<BuildItem>();
  ASSERT_FALSE(items.empty());
  log.Clear();
  float x = -6;
  for (BuildItem* b : items) {
    ASSERT_TRUE(b->Template && b->ghostCache) << b->id();
    GameObject* made = world->Instantiate(b->Template.Get(), {x, 0.05f, 5}, math::Identity(), gm->WarnetItemParent.Get());
    GameObject* ghost = world->Instantiate(b->ghostCache.Get(), {x, 0.05f, 10}, math::Identity());
    EXPECT_NE(made, nullptr) << b->id();
    EXPECT_NE(ghost, nullptr) << b->id();
    x += 0.4f;
  }
  Frames(3);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (const auto& r : log.Records())
    if (r.level == LogLevel::Error) ADD_FAILURE() << r.message;
}

}  // namespace
}  // namespace nk::test
