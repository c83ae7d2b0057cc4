// The hub: the price rule, payment, recycling, pause, skills, and restoring and saving the café.
#include <gtest/gtest.h>

#include "ads/external_manager.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/ads/ad_service.h"
#include "platform/input/input_system.h"
#include "platform/physics/rigidbody.h"
#include "quests/quest_manager.h"
#include "support/test_world.h"
#include "ui/ui_utility_manager.h"

namespace nk {
namespace {

class GameManagerTest : public test::WorldTest {
 protected:
  GameManagerTest() {
    save = SaveLoadDataManager::Instance();
    save->Load();
    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    gm = hub->AddComponent<GameManager>();
    gm->_billings = {Billing{60, 50, 400}, Billing{120, 60, 700}};
    gm->recycleMoneyReturnPercent = 50;
    items = GameObject::Create("WarnetItemParent");
    gm->WarnetItemParent = items->transform();
    clockObject = GameObject::Create("Clock");
    clock = clockObject->AddComponent<DayNightManager>();
    gm->dayNightManager = clock;
  }
  void Wake() {
    gm->gameObject()->SetActive(true);
    Frames(1);
  }
  SaveLoadDataManager* save;
  GameManager* gm;
  GameObject* items;
  GameObject* clockObject;
  DayNightManager* clock;
};

TEST_F(GameManagerTest, PriceRuleByDayNightRichAndAngry) {
  Wake();
  clock->SetIsNight(false);
  EXPECT_FLOAT_EQ(gm->GetInitialBillingPrice(60, 2, false), 500);
  clock->SetIsNight(true);
  EXPECT_FLOAT_EQ(gm->GetInitialBillingPrice(60, 2, false), 550);
  EXPECT_FLOAT_EQ(gm->GetInitialBillingPrice(60, 2, true), 1100);
  float before = gm->Money();
  EXPECT_FLOAT_EQ(gm->PayBilling(60, 2, true, true), 825);
  EXPECT_FLOAT_EQ(gm->Money(), before + 825);
  // Paid money is on disk at once.
  auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(onDisk);
  EXPECT_FLOAT_EQ(onDisk->Money, gm->Money());
}

TEST_F(GameManagerTest, MoneyEventsAndTheCafeOpensAtTheFirstFrame) {
  std::vector<float> seen;
  gm->OnMoneyChange.Add([&](float v) { seen.push_back(v); });
  int opened = 0;
  gm->OnWarnetOpen.AddListener([&] { ++opened; });
  Wake();
  EXPECT_TRUE(gm->IsWarnetOpen());
  EXPECT_EQ(opened, 1);
  gm->SetMoney(1500);
  EXPECT_EQ(seen.back(), 1500);
  EXPECT_FLOAT_EQ(save->GetPlayerSaveData()->Money, 1500);
}

TEST_F(GameManagerTest, RecyclingPaysAtOnceOrWhenTheAdCloses) {
  Wake();
  auto& db = world->Service<AssetDatabase>();
  auto item = std::make_unique<ShopItemPC>();
  item->SetId("monitor");
  item->_price = 4000;
  ShopItems* monitor = static_cast<ShopItems*>(db.Add(std::move(item)));
  gm->SetMoney(0);
  gm->RecycleItem(monitor);
  EXPECT_FLOAT_EQ(gm->Money(), 2000);
  gm->RecycleItem(nullptr);
  EXPECT_FLOAT_EQ(gm->Money(), 3000);

  ExternalManager::Instance();
  Frames(1);
  world->Service<LocalAdService>().ForceReady("RecycleInterstitial", true);
  gm->RecycleItem(monitor);
  EXPECT_FLOAT_EQ(gm->Money(), 3000);  // waits for the ad
  world->Service<LocalAdService>().ForceResult(AdShowResult::Finished);
  EXPECT_FLOAT_EQ(gm->Money(), 5000);
}

TEST_F(GameManagerTest, EscapeTwicePausesWithASaveAndResumes) {
  Wake();
  auto& input = world->Service<InputSystem>();
  input.InjectKeyTap(Key::Escape);
  Frames(3);  // pressed, then released
  EXPECT_TRUE(gm->IsPaused());
  EXPECT_EQ(Time::timeScale(), 0.0f);
  EXPECT_TRUE(SaveSystem::IsFileExist(SaveLoadDataManager::PLAYER_FILE_NAME));
  input.InjectKeyTap(Key::Escape);
  Frames(3);
  EXPECT_FALSE(gm->IsPaused());
  EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(GameManagerTest, PlacedObjectsComeBackAndUnknownOnesAreDropped) {
  // A build item whose template is a box with a body.
  auto& db = world->Service<AssetDatabase>();
  GameObject* templ = world->CreateTemplate("Poster");
  templ->AddComponent<Rigidbody>();
  auto bi = std::make_unique<BuildItem>();
  bi->SetId("wall_poster");
  bi->Template = templ;
  bi->isWallObject = true;
  BuildItem* poster = static_cast<BuildItem*>(db.Add(std::move(bi)));
  GameObject* dmObject = GameObject::Create("DataManager");
  dmObject->AddComponent<DataManager>()->_buildItems = {poster};

  auto* r = save->GetPlayerSaveData();
  r->WarnetObjects->clear();
  r->WarnetObjects->emplace_back("wall_poster", Vector3(1, 2, 3), math::Euler(0, 90, 0));
  r->WarnetObjects->emplace_back("removed_item", Vector3(0, 0, 0), math::Identity());
  Wake();
  ASSERT_EQ(items->transform()->childCount(), 1);
  GameObject* restored = items->transform()->GetChild(0)->gameObject();
  EXPECT_NEAR(glm::length(restored->transform()->position() - Vector3(1, 2, 3)), 0, 1e-4f);
  EXPECT_TRUE(restored->GetComponent<Rigidbody>()->isKinematic);
  gm->SaveAll();
  ASSERT_EQ(r->WarnetObjects->size(), 1u);  // the unknown one is gone for good
}

TEST_F(GameManagerTest, SkillsAreReappliedFromTheRecord) {
  GameObject* wall = GameObject::Create("ExtensionWall");
  GameObject* lamp = GameObject::Create("ExtensionLamp");
  lamp->SetActive(false);
  gm->UnlockWallWarnet = wall;
  gm->UnlockLampu = lamp;
  *save->GetPlayerSaveData()->ListSkills = {"special1", "special3", "special5", "nonsense"};
  Wake();
  EXPECT_TRUE(gm->IsUnlockWall());
  EXPECT_FALSE(wall->activeSelf());
  EXPECT_TRUE(lamp->activeSelf());
  EXPECT_FALSE(gm->IsOnePunch);
  EXPECT_TRUE(gm->IsSultan);
  EXPECT_TRUE(gm->IsRouterUpgrade[1]);
  EXPECT_FLOAT_EQ(gm->GetCalculatedPercentage(), 35);
}

TEST_F(GameManagerTest, SaveAllWritesClockAndQuestsIntoTheFile) {
  Wake();
  clock->timeOfDay = 17.5f;
  gm->SaveAll();
  auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(onDisk);
  EXPECT_FLOAT_EQ(onDisk->CurrentTime, 17.5f);
  EXPECT_EQ(QuestManager::Instance()->QuestDatas, save->GetPlayerSaveData()->QuestDatas);  // one shared list
}

TEST_F(GameManagerTest, IncidentChecksDrawOneToNinetyNine) {
  Wake();
  RandomStream& s = Random::Stream("incidents");
  s.InjectInts({34, 35});
  EXPECT_TRUE(GameManager::RollChance("incidents", 35));
  EXPECT_FALSE(GameManager::RollChance("incidents", 35));
  for (int i = 0; i < 2000; ++i) {
    int v = s.Range(1, 100);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 99);
  }
  gm->IsRouterUpgrade[0] = gm->IsRouterUpgrade[1] = gm->IsRouterUpgrade[2] = true;
  EXPECT_FLOAT_EQ(gm->GetCalculatedPercentage(), 5);
}

}  // namespace
}  // namespace nk
