// Pickables on real physics: disposal in trash, recycle and wishing-well areas, the timed
// vanish after a throw, and the name a placed object is saved under.
#include <gtest/gtest.h>

#include <memory>

#include "core/build_item.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/layer_file.h"
#include "player/entity_enum_flag.h"
#include "player/pickables_script.h"
#include "quests/quest_manager.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

class PickablesTest : public WorldTest {
 protected:
  PickablesTest() {
    LayerFile::Load(std::string(NK_SOURCE_DATA_DIR) + "/layers.json");
    save = SaveLoadDataManager::Instance();
    save->Load();
    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    gm = hub->AddComponent<GameManager>();
    gm->trashPartsDuration = 2;
    gm->recycleMoneyReturnPercent = 40;
    items = GameObject::Create("WarnetItems");
    gm->WarnetItemParent = items->transform();
    hub->SetActive(true);
    GameObject* floor = GameObject::Create("Floor");
    floor->transform()->SetPosition({0, -0.5f, 0});
    floor->AddComponent<BoxCollider>()->size = {40, 1, 40};
    poof = world->CreateTemplate("Poof");
    auto item = std::make_unique<ShopItemPC>();
    item->SetId("shop-crate");
    item->_price = 1000;
    shopItem = static_cast<ShopItemPC*>(world->Service<AssetDatabase>().Add(std::move(item)));
    auto build = std::make_unique<BuildItem>();
    build->SetId("crate-1");
    buildItem = static_cast<BuildItem*>(world->Service<AssetDatabase>().Add(std::move(build)));
    Frames(1);
  }
  ~PickablesTest() override { Layers::Reset(); }

  // A 2 m area on the floor; `flag` false leaves it without an EntityEnumFlag.
  GameObject* Area(const Vector3& at, EntityEnum kind, bool flag = true) {
    GameObject* a = GameObject::Create("Area");
    a->SetTag("TrashArea");
    a->transform()->SetPosition(at);
    auto* box = a->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    if (flag) a->AddComponent<EntityEnumFlag>()->_entityEnum = kind;
    return a;
  }
  PickablesScript* Crate(const Vector3& at, bool withShopItem = true) {
    GameObject* c = GameObject::Create("Crate", items->transform());
    c->transform()->SetPosition(at);
    c->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    c->AddComponent<Rigidbody>();
    auto* p = c->AddComponent<PickablesScript>();
    p->itemToPlace = buildItem;
    if (withShopItem) p->Shopitem = shopItem;
    p->trashedEffect = poof;
    return p;
  }
  int Poofs() {
    int n = 0;
    for (GameObject* root : world->RootObjects()) n += root->name() == "Poof";
    return n;
  }
  SaveLoadDataManager* save = nullptr;
  GameManager* gm = nullptr;
  GameObject* items = nullptr;
  GameObject* poof = nullptr;
  ShopItemPC* shopItem = nullptr;
  BuildItem* buildItem = nullptr;
};

// What each kind of area does with an object left in it for the disposal time.
TEST_F(PickablesTest, EachAreaDisposesByItsKind) {
  struct Case {
    const char* what;
    EntityEnum kind;
    bool flagged, shopItem;
    bool vanishes;
    float paid;
  } cases[] = {
      {"recycle", EntityEnum::RecycleArea, true, true, true, 400},
      {"recycle, no shop entry", EntityEnum::RecycleArea, true, false, true, 1000},
      {"rubbish bin", EntityEnum::TrashArea, true, true, true, 0},
      {"wishing well", EntityEnum::WishingWell, true, true, true, 0},
      {"an area without a flag", EntityEnum::RecycleArea, false, true, false, 0},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Area({x, 1, 0}, c.kind, c.flagged);
    Ref<PickablesScript> p = Crate({x, 0.5f, 0}, c.shopItem);
    float money = gm->Money();
    int poofs = Poofs();
    Seconds(1.8f);
    EXPECT_TRUE(p) << "not before the disposal time";
    Seconds(0.5f);
    EXPECT_EQ(!p, c.vanishes);
    EXPECT_FLOAT_EQ(gm->Money(), money + c.paid);
    EXPECT_EQ(Poofs() - poofs, c.vanishes ? 1 : 0);
    Seconds(3);
    EXPECT_FLOAT_EQ(gm->Money(), money + c.paid) << "paid once";
    x += 5;
  }
}

// Taking an object out of the area resets its time; brought back, it waits the whole time again.
TEST_F(PickablesTest, LeavingTheAreaRestartsTheTimer) {
  Area({0, 1, 0}, EntityEnum::RecycleArea);
  Ref<PickablesScript> p = Crate({0, 0.5f, 0});
  Seconds(1.5f);
  p->transform()->SetPosition({5, 0.5f, 0});
  Frames(3);
  EXPECT_FALSE(p->isInTrashArea);
  EXPECT_FLOAT_EQ(p->timer, 0);
  p->transform()->SetPosition({0, 0.5f, 0});
  Seconds(1.5f);
  EXPECT_TRUE(p) << "the earlier time does not count";
  Seconds(0.7f);
  EXPECT_FALSE(p);
}

// Rubbish disposed of in any flagged area advances the story's rubbish quest by one.
TEST_F(PickablesTest, RubbishAdvancesTheRubbishQuest) {
  QuestManager* quests = QuestManager::Instance();
  auto record = std::make_shared<QuestData>();
  record->QuestID = "Chapter1-4";
  quests->QuestDatas->push_back(record);
  quests->StartQuest("Chapter1-4");
  ASSERT_EQ(record->CurrentProgress, 0);
  Area({0, 1, 0}, EntityEnum::TrashArea);
  PickablesScript* rubbish = Crate({0, 0.5f, 0});
  rubbish->_isTrash = true;
  Crate({0.6f, 0.5f, 0});  // not rubbish
  Seconds(2.5f);
  EXPECT_EQ(record->CurrentProgress, 1);
}

// A thrown object with a delay vanishes that long after the throw, announcing it first; the
// default delay keeps it.
TEST_F(PickablesTest, AThrownObjectVanishesOnlyWithADelay) {
  Ref<PickablesScript> kept = Crate({3, 0.5f, 0});
  Ref<PickablesScript> ball = Crate({0, 0.5f, 0});
  ball->destroyOnThrowDelay = 1;
  int announced = 0;
  bool aliveWhenAnnounced = false;
  ball->onThrowDestroy.AddListener([&] {
    ++announced;
    aliveWhenAnnounced = static_cast<bool>(ball);
  });
  ball->Thrown();
  kept->Thrown();
  Seconds(0.9f);
  EXPECT_TRUE(ball);
  Seconds(0.2f);
  EXPECT_FALSE(ball);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(aliveWhenAnnounced);
  EXPECT_EQ(Poofs(), 1);
  Seconds(5);
  EXPECT_TRUE(kept);
}

// A placed object is saved under its build item's id; an object without one under its name.
TEST_F(PickablesTest, PlacedObjectsAreSavedUnderTheirBuildItem) {
  Crate({0, 0.5f, 0});
  GameObject::Create("Loose", items->transform());
  gm->SaveWarnetItems();
  const auto& saved = *save->GetPlayerSaveData()->WarnetObjects;
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].ObjectID, "crate-1");
  EXPECT_EQ(saved[1].ObjectID, "Loose");
}

}  // namespace
}  // namespace nk::test
