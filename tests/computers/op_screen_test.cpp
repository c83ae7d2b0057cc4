// The operator's screen as shipped: the money display, the open and close buttons, and the
// reward buttons with their ads.
#include <algorithm>

#include "ads/ads_handler.h"
#include "ads/external_manager.h"
#include "computers/op_warnet_screen_script.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/ads/ad_service.h"
#include "platform/audio/audio_system.h"
#include "platform/core/layers.h"
#include "platform/scene/game_data.h"
#include "platform/scene/template_registry.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

class OperatorScreenTest : public WorldTest {
 protected:
  OperatorScreenTest() {
    EXPECT_TRUE(GameData::LoadAll(*world, NK_SOURCE_DATA_DIR).ok());
    SaveLoadDataManager::Instance()->Load();
    ads = ExternalManager::Instance();
    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    gm = hub->AddComponent<GameManager>();
    items = GameObject::Create("WarnetItems");
    gm->WarnetItemParent = items->transform();
    hub->SetActive(true);
    spawnPoint = GameObject::Create("DekorSpawn");
    spawnPoint->transform()->SetPosition({2, 0, 3});
    GameObject* copy = world->Instantiate(world->Service<TemplateRegistry>().Find("OperatorScreen"));
    screen = copy->GetComponent<OPWarnetScreenScript>();
    screen->_dekorSpawner = spawnPoint->transform();
    Frames(1);
    service = &world->Service<LocalAdService>();
  }
  ~OperatorScreenTest() override { Layers::Reset(); }

  Button* ButtonAt(const char* path) { return screen->transform()->Find(path)->gameObject()->GetComponent<Button>(); }
  bool Played(const std::string& clip) {
    const auto& played = world->Service<AudioSystem>().log();
    return std::any_of(played.begin(), played.end(), [&](const AudioPlayRecord& r) { return r.clip == clip; });
  }

  GameManager* gm = nullptr;
  GameObject* items = nullptr;
  GameObject* spawnPoint = nullptr;
  OPWarnetScreenScript* screen = nullptr;
  ExternalManager* ads = nullptr;
  LocalAdService* service = nullptr;
};

// The money follows every change; the buttons open and close the café and the current mode's
// button is marked and greyed.
TEST_F(OperatorScreenTest, MoneyAndTheOpenAndCloseButtons) {
  EXPECT_TRUE(gm->IsWarnetOpen());
  gm->SetMoney(1500);
  EXPECT_EQ(screen->MoneyText->text, "Lp1.500");
  screen->SetScreenOpen(true);
  ASSERT_TRUE(screen->IsScreenOpen());

  ButtonAt("Panel/CloseButton")->Press();
  EXPECT_FALSE(gm->IsWarnetOpen());
  EXPECT_TRUE(screen->_selectedTutup->activeSelf());
  EXPECT_FALSE(screen->_selectedOpen->activeSelf());
  EXPECT_EQ(screen->_tutupBtn->color, OPWarnetScreenScript::BUTTON_GREY);
  EXPECT_EQ(screen->_openBtn->color, Color::White());

  ButtonAt("Panel/OpenButton")->Press();
  EXPECT_TRUE(gm->IsWarnetOpen());
  EXPECT_TRUE(screen->_selectedOpen->activeSelf());
  EXPECT_EQ(screen->_openBtn->color, OPWarnetScreenScript::BUTTON_GREY);
  screen->SetScreenOpen(false);
  EXPECT_FALSE(screen->IsScreenOpen());
}

// The reward buttons, and the line over them, show only while their ads are ready, checked
// each time the screen opens.
TEST_F(OperatorScreenTest, RewardButtonsShowOnlyWhenAnAdIsReady) {
  ASSERT_TRUE(screen->_rewardsLabel);
  screen->SetScreenOpen(true);
  EXPECT_FALSE(screen->_freeMoneyBtn->activeSelf());
  EXPECT_FALSE(screen->_freeDekorBtn->activeSelf());
  EXPECT_FALSE(screen->_rewardsLabel->activeSelf());
  screen->SetScreenOpen(false);
  service->ForceReady(AdsHandler::REWARD_DEKOR_ID, true);
  screen->SetScreenOpen(true);
  EXPECT_FALSE(screen->_freeMoneyBtn->activeSelf());
  EXPECT_TRUE(screen->_freeDekorBtn->activeSelf());
  EXPECT_TRUE(screen->_rewardsLabel->activeSelf());
  screen->SetScreenOpen(false);
  service->ForceReady("all", true);
  screen->SetScreenOpen(true);
  EXPECT_TRUE(screen->_freeMoneyBtn->activeSelf());
  EXPECT_TRUE(screen->_freeDekorBtn->activeSelf());
}

// A watched ad pays Lp2.500.000 or brings a decoration that is saved with the café; a skipped
// or failed one grants nothing and plays "fart".
TEST_F(OperatorScreenTest, RewardsForWatchedAdsAndNothingOtherwise) {
  float money = gm->Money();
  service->ForceReady("all", true);
  screen->SetScreenOpen(true);
  ButtonAt("Panel/FreeMoneyButton")->Press();
  service->ForceResult(AdShowResult::Finished);
  EXPECT_FLOAT_EQ(gm->Money(), money + 2500000);
  EXPECT_TRUE(Played("receiveMoney"));

  service->ForceReady("all", true);
  screen->EarnDekor();
  service->ForceResult(AdShowResult::Finished);
  ASSERT_EQ(items->transform()->childCount(), 1);
  GameObject* dekor = items->transform()->GetChild(0)->gameObject();
  EXPECT_TRUE(dekor->GetComponent<PickablesScript>());
  EXPECT_NEAR(glm::distance(dekor->transform()->position(), spawnPoint->transform()->position()), 0, 1e-4f);
  EXPECT_TRUE(Played("CasinoMedium"));

  money = gm->Money();
  for (AdShowResult r : {AdShowResult::Skipped, AdShowResult::Failed}) {
    service->ForceReady("all", true);
    screen->EarnMoney();
    service->ForceResult(r);
    service->ForceReady("all", true);
    screen->EarnDekor();
    service->ForceResult(r);
  }
  EXPECT_FLOAT_EQ(gm->Money(), money);
  EXPECT_EQ(items->transform()->childCount(), 1);
  EXPECT_TRUE(Played("fart"));
}

}  // namespace
}  // namespace nk::test
