// Buying in the shipped café's shop: the money check at the price's edge, what a refusal
// leaves alone, delivery to a drawn delivery point as a café object that is saved and comes
// back after a restart, special items bought once, and the console's buy command.
#include <algorithm>
#include <utility>
#include <string>
#include <vector>

#include "core/shop_item_pc.h"
#include "persistence/save_system.h"
#include "platform/audio/audio_system.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "shop/shop_item_unlockable.h"
#include "shop_fixture.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {
namespace {

constexpr int TABLE_TAB = 3;
constexpr float TABLE_PRICE = 11500;

class ShopPurchaseTest : public ShopTest {
 protected:
  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  std::string PopUp() {
    UIUtilityManager* ui = UIUtilityManager::Instance();
    return ui && ui->_popUpText ? ui->_popUpText->text : std::string();
  }
  std::vector<GameObject*> CafeObjectsNamed(const std::string& savedName) {
    std::vector<GameObject*> out;
    for (Transform* child : gm->WarnetItemParent->children())
      if (PickablesScript::SavedNameOf(child->gameObject()) == savedName) out.push_back(child->gameObject());
    return out;
  }
  Vector3 DeliveryPoint(int i) { return shop->Spawners().at(static_cast<size_t>(i))->position(); }
};

TEST_F(ShopPurchaseTest, MoneyExactlyEqualToThePriceBuysOneShortDoesNot) {
  struct Case {
    const char* name;
    float money;
    bool bought;
  };
  const Case cases[] = {
      {"exactly the price", TABLE_PRICE, true},
      {"one Lp short", TABLE_PRICE - 1, false},
      {"nothing", 0, false},
  };
  save->SetLanguage(Language::Indonesia, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gm->SetMoney(c.money);
    shop->ChangeShopTabIndex(TABLE_TAB);
    size_t before = CafeObjectsNamed("table-1").size();
    int cash = Plays("cash"), duck = Plays("duck");
    EXPECT_EQ(shop->PurchaseItem(0), c.bought);
    EXPECT_FLOAT_EQ(gm->Money(), c.bought ? 0.0f : c.money);
    EXPECT_EQ(CafeObjectsNamed("table-1").size(), before + (c.bought ? 1 : 0));
    EXPECT_EQ(Plays("cash") - cash, c.bought ? 1 : 0);
    EXPECT_EQ(Plays("duck") - duck, c.bought ? 0 : 1);
    if (!c.bought) {
      EXPECT_EQ(PopUp(), "Gak ada duit, kismin!");
    }
    Seconds(3.5f);  // the pop-up has gone before the next case
  }
  auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(onDisk);
  EXPECT_FLOAT_EQ(onDisk->Money, 0) << "the money after the purchase is written at once";
}

TEST_F(ShopPurchaseTest, TheRefusalSpeaksTheCurrentLanguage) {
  save->SetLanguage(Language::English, false);
  gm->SetMoney(0);
  shop->ChangeShopTabIndex(TABLE_TAB);
  EXPECT_FALSE(shop->PurchaseItem(0));
  EXPECT_EQ(PopUp(), "No money! Peasant");
}

// Each purchase is a new object at an independently drawn delivery point, under the café's
// items parent and named by its build item, so saving writes it and a restart brings it back.
TEST_F(ShopPurchaseTest, EachPurchaseIsANewCafeObjectAtADrawnDeliveryPoint) {
  ASSERT_EQ(shop->Spawners().size(), 3u);
  gm->SetMoney(10 * TABLE_PRICE);
  shop->ChangeShopTabIndex(TABLE_TAB);
  const int draws[] = {2, 0, 2, 1};
  std::vector<Ref<GameObject>> bought;
  for (int d : draws) {
    ShopDraws().InjectInts({d});
    ASSERT_TRUE(shop->PurchaseItem(0));
    GameObject* copy = shop->LastDelivered();
    ASSERT_NE(copy, nullptr);
    for (const auto& earlier : bought) EXPECT_NE(earlier.Get(), copy);
    bought.emplace_back(copy);
    EXPECT_EQ(copy->transform()->parent(), gm->WarnetItemParent.Get());
    EXPECT_NEAR(glm::distance(copy->transform()->position(), DeliveryPoint(d)), 0, 1e-4f) << "draw " << d;
    EXPECT_EQ(PickablesScript::SavedNameOf(copy), "table-1");
  }
  EXPECT_FLOAT_EQ(gm->Money(), 6 * TABLE_PRICE);
  EXPECT_EQ(CafeObjectsNamed("table-1").size(), 4u);

  gm->SaveAll();
  auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(onDisk);
  int tables = 0;
  for (const auto& o : *onDisk->WarnetObjects) tables += o.ObjectID == "table-1";
  EXPECT_EQ(tables, 4);

  Boot();
  EXPECT_EQ(CafeObjectsNamed("table-1").size(), 4u) << "the bought tables are part of the café after a restart";
  EXPECT_FLOAT_EQ(gm->Money(), 6 * TABLE_PRICE);
}

TEST_F(ShopPurchaseTest, WithoutADeliveryPointNothingIsCharged) {
  for (Transform* point : shop->ItemSpawnerParent->children()) Destroy(point->gameObject());
  Frames(1);
  gm->SetMoney(TABLE_PRICE);
  shop->ChangeShopTabIndex(TABLE_TAB);
  EXPECT_FALSE(shop->PurchaseItem(0));
  EXPECT_FLOAT_EQ(gm->Money(), TABLE_PRICE);
  EXPECT_TRUE(CafeObjectsNamed("table-1").empty());
}

// Each special item: its skill at once, its sold mark, the price taken, owned in the save
// file; a second purchase is refused and costs nothing; a restart restores skill and mark.
TEST_F(ShopPurchaseTest, SpecialItemsAreBoughtOnceAndKeptAcrossARestart) {
  struct Case {
    int index;
    const char* id;
    float price;
    bool (*skill)(const GameManager&);
  };
  const Case cases[] = {
      {0, "special1", 250000, [](const GameManager& g) { return g.IsUnlockWall(); }},
      {1, "special2", 150000, [](const GameManager& g) { return g.IsOnePunch; }},
      {2, "special3", 200000, [](const GameManager& g) { return g.IsSultan; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    ASSERT_EQ(shop->ShopItemUnlockables.at(static_cast<size_t>(c.index))->ItemID(), c.id);
    EXPECT_FALSE(c.skill(*gm));
    gm->SetMoney(c.price - 1);
    EXPECT_FALSE(shop->PurchaseSpecialItem(c.index));
    EXPECT_FALSE(c.skill(*gm));
    EXPECT_FALSE(shop->SoldPanel[static_cast<size_t>(c.index)]->activeSelf());
    EXPECT_FLOAT_EQ(gm->Money(), c.price - 1);

    gm->SetMoney(2 * c.price);
    int duck = Plays("duck");
    EXPECT_TRUE(shop->PurchaseSpecialItem(c.index));
    EXPECT_TRUE(c.skill(*gm));
    EXPECT_TRUE(shop->SoldPanel[static_cast<size_t>(c.index)]->activeSelf());
    EXPECT_FLOAT_EQ(gm->Money(), c.price);
    EXPECT_TRUE(save->IsItemOwned(c.id));
    auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
    ASSERT_TRUE(onDisk);
    EXPECT_EQ(std::count(onDisk->ListSkills->begin(), onDisk->ListSkills->end(), c.id), 1);

    EXPECT_FALSE(shop->PurchaseSpecialItem(c.index)) << "already owned";
    EXPECT_FLOAT_EQ(gm->Money(), c.price) << "the second purchase took nothing";
    EXPECT_EQ(Plays("duck") - duck, 1);
    EXPECT_EQ(std::count(save->GetPlayerSaveData()->ListSkills->begin(), save->GetPlayerSaveData()->ListSkills->end(),
                         c.id),
              1);
    // The other sold marks are untouched.
    for (int other = c.index + 1; other < 3; ++other) EXPECT_FALSE(shop->SoldPanel[static_cast<size_t>(other)]->activeSelf());
  }

  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_TRUE(c.skill(*gm)) << "the hub re-applies bought skills at load";
    EXPECT_TRUE(shop->SoldPanel[static_cast<size_t>(c.index)]->activeSelf()) << "and the shop marks them sold";
    gm->SetMoney(c.price);
    EXPECT_FALSE(shop->PurchaseSpecialItem(c.index));
    EXPECT_FLOAT_EQ(gm->Money(), c.price);
  }
}

TEST_F(ShopPurchaseTest, BuyCommandPrintsTheMoneyAfterIt) {
  std::vector<std::string> lines;
  Console console(*world);
  console.output = [&](const std::string& l) { lines.push_back(l); };
  RegisterGameCommands(console);
  gm->SetMoney(15000);
  // The delivery point of a bought part is drawn, so only what comes before and after it.
  struct Case {
    const char* line;
    const char* starts;
    const char* ends;
  };
  const Case cases[] = {
      {"buy table-1", "bought table-1 Table at ", " money 3500"},
      {"buy mouse-1", "bought mouse-1 Mouse at ", " money 500"},
      {"buy shop-chair-1", "not bought shop-chair-1 money 500", ""},
      {"buy special2", "not bought special2 money 500", ""},
      {"buy nothing-like-it", "error: the shop sells no 'nothing-like-it'", ""},
      {"buy", "error: usage: buy ITEMID", ""},
  };
  for (const Case& c : cases) {
    lines.clear();
    console.Execute(c.line);
    ASSERT_EQ(lines.size(), 1u) << c.line;
    const std::string& l = lines[0];
    std::string starts = c.starts, ends = c.ends;
    EXPECT_TRUE(l.size() >= starts.size() + ends.size() && l.starts_with(starts) && l.ends_with(ends))
        << c.line << " printed: " << l;
    if (ends.empty()) {
      EXPECT_EQ(l, starts);
    }
  }
  gm->SetMoney(150000);
  lines.clear();
  console.Execute("buy special2");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "bought special2 money 0");
  EXPECT_TRUE(gm->IsOnePunch);
}

// A script's first line runs before the first frame: the shop must already know its items.
TEST_F(ShopPurchaseTest, BuyWorksBeforeTheFirstFrame) {
  NewWorld();
  ASSERT_TRUE(BootGame(*world, BootOptions{}));
  std::vector<std::string> lines;
  Console console(*world);
  console.output = [&](const std::string& l) { lines.push_back(l); };
  RegisterGameCommands(console);
  // As the headless game runs it: in the input phase of the first frame, before any Start.
  bool sent = false;
  world->onInputPhase = [&] {
    if (!std::exchange(sent, true)) console.Execute("buy table-1");
  };
  Frames(1);
  world->onInputPhase = nullptr;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("bought table-1 Table at ")) << lines[0];
  Frames(1);
  EXPECT_EQ(ShopInstance::Instance()->ItemAt(3, 0)->ItemID(), std::string("table-1")) << "as Awake built them";
}

}  // namespace
}  // namespace nk::test
