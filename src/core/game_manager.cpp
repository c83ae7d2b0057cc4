// The hub's economy, start-up, saving, pause and skills. Incidents live in
// game_manager_incidents.cpp.
#include "core/game_manager.h"

#include <algorithm>
#include <cstdio>

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "characters/customer_npc_spawner.h"
#include "characters/looks/random_color_manager.h"
#include "characters/npc_manager.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/day_night_manager.h"
#include "core/mobile_balancing_manager.h"
#include "core/shop_items.h"
#include "core/text_format.h"
#include "persistence/save_load_data_manager.h"
#include "police/police_system_manager.h"
#include "platform/character/first_person_controller.h"
#include "platform/character/first_person_input.h"
#include "platform/app/app_services.h"
#include "platform/core/log.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "quests/quest_manager.h"
#include "ui/pause_menu_script.h"
#include "ui/ui_utility_manager.h"

namespace nk {

namespace {

// The loaded save record, or null before there is one.
PlayerSaveData* SavedRecord() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  return s ? s->GetPlayerSaveData() : nullptr;
}

}  // namespace

void GameManager::Reflect(TypeBuilder<GameManager>& t) {
  t.Default("playerScript", &GameManager::playerScript);
  t.Field("playerInteractScript", &GameManager::playerInteractScript);
  t.Field("playerFirstPersonController", &GameManager::playerFirstPersonController);
  t.Field("customerSpawner", &GameManager::customerSpawner);
  t.Field("npcManager", &GameManager::npcManager);
  t.Default("satpamScript", &GameManager::satpamScript);
  t.Default("tukangListrikScript", &GameManager::tukangListrikScript);
  t.Default("emakScript", &GameManager::emakScript);
  t.Field("mobileBalancingManager", &GameManager::mobileBalancingManager);
  t.Field("dayNightManager", &GameManager::dayNightManager);
  t.Field("WarnetItemParent", &GameManager::WarnetItemParent);
  t.Default("pauseMenu", &GameManager::pauseMenu);
  t.Default("PintuWarnetMusangScript", &GameManager::pintuWarnetMusangScript);
  t.Default("settingsMenu", &GameManager::settingsMenu);
  t.Default("policeManager", &GameManager::policeManager);
  t.Default("randomColorManager", &GameManager::randomColorManager);
  t.Field("mobileUICanvas", &GameManager::mobileUICanvas);
  t.Field("PostProcessing", &GameManager::PostProcessing);
  t.Field("UnlockWallWarnet", &GameManager::UnlockWallWarnet);
  t.Field("UnlockLampu", &GameManager::UnlockLampu);
  t.Default("chairMiringThreshold", &GameManager::chairMiringThreshold);
  t.Default("chairVelocityThreshold", &GameManager::chairVelocityThreshold);
  t.Default("UnusedPC_CallCustomerMaxRandDur", &GameManager::UnusedPC_CallCustomerMaxRandDur);
  t.Default("angryCustomerPayReductionPercent", &GameManager::angryCustomerPayReductionPercent);
  t.Default("delayDitontonSampeMarah", &GameManager::delayDitontonSampeMarah);
  t.Default("bocahSMPSpawnChance", &GameManager::bocahSMPSpawnChance);
  t.Default("guruSpawnShance", &GameManager::guruSpawnShance);
  t.Default("sultanSpawnChance", &GameManager::sultanSpawnChance);
  t.Default("sultanPayMultiplier", &GameManager::sultanPayMultiplier);
  t.Default("percentageChanceSpawnBocahNonton", &GameManager::percentageChanceSpawnBocahNonton);
  t.Default("percentageChanceSpawnBocahBerantem", &GameManager::percentageChanceSpawnBocahBerantem);
  t.Default("delayBocahBerantem", &GameManager::delayBocahBerantem);
  t.Default("bomberSpawnDurSec", &GameManager::bomberSpawnDurSec);
  t.Default("percentageChanceSpawnBomber", &GameManager::percentageChanceSpawnBomber);
  t.Field("_billings", &GameManager::_billings);
  t.Field("_money", &GameManager::_money);
  t.Field("offWallpaper", &GameManager::offWallpaper);
  t.Field("waitBillingWallpaper", &GameManager::waitBillingWallpaper);
  t.Field("inUseWallpaper", &GameManager::inUseWallpaper);
  t.Field("trashPartsDuration", &GameManager::trashPartsDuration);
  t.Field("recycleMoneyReturnPercent", &GameManager::recycleMoneyReturnPercent);
  t.Default("TriggerChanceMatiLampuDur", &GameManager::TriggerChanceMatiLampuDur);
  t.Default("PercentageChanceMatiLampu", &GameManager::PercentageChanceMatiLampu);
  t.Default("TriggerChanceInternetMatiDur", &GameManager::TriggerChanceInternetMatiDur);
  t.Default("PercentageChanceInternetMati", &GameManager::PercentageChanceInternetMati);
  t.Default("_nightBillingMultiplier", &GameManager::_nightBillingMultiplier);
  t.Default("OnWarnetOpen", &GameManager::OnWarnetOpen);
  t.Default("OnWarnetClose", &GameManager::OnWarnetClose);
  t.Default("OnMatiLampuMati", &GameManager::OnMatiLampuMati);
  t.Default("OnMatiLampuNyala", &GameManager::OnMatiLampuNyala);
  t.Default("OnInternetMati", &GameManager::OnInternetMati);
  t.Default("OnInternetNyala", &GameManager::OnInternetNyala);
  t.Default("berantemStartEvent", &GameManager::berantemStartEvent);
  t.Default("berantemStopEvent", &GameManager::berantemStopEvent);
  t.Property("Money", &GameManager::Money, &GameManager::SetMoney);
  t.Property("IsWarnetOpen", &GameManager::IsWarnetOpen, &GameManager::SetIsWarnetOpen);
  t.Property("IsPaused", &GameManager::IsPaused, &GameManager::SetIsPaused);
  t.Property("IsMatiLampu", &GameManager::IsMatiLampu, &GameManager::SetIsMatiLampu);
  t.Property("IsInternetMati", &GameManager::IsInternetMati, &GameManager::SetIsInternetMati);
  t.ReadOnly("IsLagiBerantem", &GameManager::IsLagiBerantem);
  t.ReadOnly("IsUnlockWall", &GameManager::IsUnlockWall);
  t.Method("SaveAll", &GameManager::SaveAll);
  t.Method("PauseGame", &GameManager::PauseGame);
  t.Method("SetPlayerCanMove", &GameManager::SetPlayerCanMove);
}

// ---------------------------------------------------------------- properties

void GameManager::SetMoney(float value) {
  _money = value;
  OnMoneyChange.Invoke(value);
  if (SaveLoadDataManager* s = SaveLoadDataManager::Instance()) s->SetMoney(value, true);
}

void GameManager::SetIsWarnetOpen(bool value) {
  _isWarnetOpen = value;
  if (value) {
    OnWarnetOpen.Invoke();
  } else {
    WarnetTutupUsirCustomer();
    OnWarnetClose.Invoke();
  }
}

void GameManager::SetIsLagiBerantem(bool value) {
  _isLagiBerantem = value;
  if (value) berantemStartEvent.Invoke();
  else berantemStopEvent.Invoke();
}

void GameManager::SetIsPaused(bool value) {
  _isPaused = value;
  Time::SetTimeScale(value ? 0.0f : 1.0f);
  FirstPersonInput* look = playerFirstPersonController ? playerFirstPersonController->GetComponent<FirstPersonInput>() : nullptr;
  bool inInteraction = InteractionActive();
  if (value) {
    Cursor::SetLockState(CursorLockMode::None);
    Cursor::SetVisible(true);
    if (look) {
      look->cursorLocked = false;
      look->cursorInputForLook = false;
    }
  } else if (!inInteraction) {
    Cursor::SetLockState(CursorLockMode::Locked);
    Cursor::SetVisible(false);
    if (look) {
      look->cursorLocked = true;
      look->cursorInputForLook = true;
    }
  }
}

// ---------------------------------------------------------------- economy

float GameManager::GetInitialBillingPrice(float duration, float bonus, bool isSultan) const {
  auto it = std::find_if(_billings.begin(), _billings.end(),
                         [&](const Billing& b) { return b.BillingDuration == duration; });
  if (it == _billings.end()) {
    Log::Warning("GameManager", "no billing package lasts " + std::to_string(duration) + " s");
    return 0;
  }
  float price = it->BillingPrice + it->BillingBonusMultiplier * bonus;
  if (isSultan) price *= sultanPayMultiplier;
  if (dayNightManager && dayNightManager->IsNight()) price *= _nightBillingMultiplier;
  return price;
}

float GameManager::PayBilling(float duration, float bonus, bool isAngry, bool isSultan) {
  float amount = GetInitialBillingPrice(duration, bonus, isSultan);
  if (isAngry) amount = amount * angryCustomerPayReductionPercent / 100.0f;
  SetMoney(Money() + amount);
  AudioManager::Play("receiveMoney");
  if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpText("+ Lp" + TextFormat::CurrencyDigit(amount));
  return amount;
}

void GameManager::RecycleItem(ShopItems* shopItem) {
  UIUtilityManager* ui = UIUtilityManager::Instance();
  if (shopItem) {
    float value = shopItem->Price() * recycleMoneyReturnPercent / 100.0f;
    ExternalManager* ads = ExternalManager::Instance();
    if (ads && ads->IsAdvertisementReady(AdType::Recycle)) {
      Ref<GameManager> self(this);
      ads->ShowInterstitial(
          [self, value] {
            if (self) self->SetMoney(self->Money() + value);
          },
          AdType::Recycle);
    } else {
      SetMoney(Money() + value);
    }
    std::string amount = "+ Lp" + TextFormat::CurrencyDigit(value);
    if (ui) ui->PopUpTextLanguage({"Item Sold " + amount, "Berhasil jual barang " + amount}, 3);
    return;
  }
  SetMoney(Money() + 1000);
  if (ui)
    ui->PopUpTextLanguage({"RECYCLE MAN: \"I DONT LIKE THIS ITEM, TAKE THIS Lp1.000!\"",
                           "MAS BEKAS: \"BARANG INI GA MENARIK, NIH Lp1.000!\""},
                          3);
}

float GameManager::GetCustomerCallDur() {
  return Random::Stream("customers").Range(0.0f, UnusedPC_CallCustomerMaxRandDur);
}

// ---------------------------------------------------------------- pause and the player

void GameManager::PauseGame(bool isPause) {
  SetIsPaused(isPause);
  TogglePauseMenu(isPause);
}

void GameManager::TogglePauseMenu(bool isActive) {
  if (isActive) SaveAll();
  TogglePauseMenuObject(isActive);
}

void GameManager::SetPlayerCanMove(bool isEnable) {
  FirstPersonController* fpc = playerFirstPersonController.Get();
  if (!fpc) return;
  if (isEnable) {
    fpc->MoveSpeed = playerMoveSpeed;
    fpc->SprintSpeed = playerSprintSpeed;
    fpc->JumpHeight = playerJumpHeight;
  } else {
    fpc->MoveSpeed = fpc->SprintSpeed = fpc->JumpHeight = 0;
  }
  if (auto* body = fpc->GetComponent<CharacterController>()) body->SetEnabled(isEnable);
}

// ---------------------------------------------------------------- creation and first frame

void GameManager::Awake() {
  SceneInstance<GameManager>::Awake();
  LoadMoney();
  LoadQuestDatas();
  if (mobileUICanvas) mobileUICanvas->SetActive(app::HasTouchScreen());
  if (PostProcessing) PostProcessing->SetActive(false);
}

void GameManager::LoadMoney() {
  if (PlayerSaveData* r = SavedRecord()) SetMoney(r->Money);
}

void GameManager::LoadQuestDatas() {
  PlayerSaveData* r = SavedRecord();
  if (!r || !r->QuestDatas) return;
  if (QuestManager* q = QuestManager::Instance()) q->LoadQuestData(r->QuestDatas);
}

void GameManager::Start() {
  StartSceneParts();
  LoadWarnetObjects();
  LoadSkills();
  SetIsMatiLampu(false);
  SetIsInternetMati(false);
  _isWarnetOpen = true;
  OnWarnetOpen.Invoke();
  PayStaffForSavedTime();
  RestoreDecorations();
  if (PlayerSaveData* r = SavedRecord(); r && dayNightManager) dayNightManager->timeOfDay = r->CurrentTime;
  HideMenus();
  if (FirstPersonController* fpc = playerFirstPersonController.Get()) {
    playerMoveSpeed = fpc->MoveSpeed;
    playerSprintSpeed = fpc->SprintSpeed;
    playerJumpHeight = fpc->JumpHeight;
  }
}

void GameManager::Update() {
  CheckIncidents();
  if (Input::GetActionDown("Pause") && !inCutscene) PauseGame(!IsPaused());
}

void GameManager::OnApplicationPause(bool paused) {
  if (paused) SaveAll();
}

void GameManager::OnApplicationQuit() { SaveAll(); }

// ---------------------------------------------------------------- restoring and saving the café

void GameManager::LoadWarnetObjects() {
  PlayerSaveData* r = SavedRecord();
  if (!r || !r->WarnetObjects) return;
  DataManager* data = DataManager::Instance();
  std::vector<GameObject*> posters, paintCans, loaded;
  for (const WarnetObjectData& o : *r->WarnetObjects) {
    BuildItem* item = data ? data->GetBuildItemTemplate(o.ObjectID) : nullptr;
    if (!item || !item->Template) continue;  // left out; the next save drops it for good
    GameObject* copy = gameObject()->world()->Instantiate(item->Template.Get(), o.ObjectPos, o.ObjectRot,
                                                          WarnetItemParent.Get());
    if (!copy) continue;
    if (item->isWallObject)
      if (auto* body = copy->GetComponent<Rigidbody>()) body->isKinematic = true;
    SortDecoration(copy, posters, paintCans);
    loaded.push_back(copy);
  }
  AssignDecorationIds(posters, paintCans);
  SpreadStackedObjects(loaded);
}

void GameManager::SpreadStackedObjects(const std::vector<GameObject*>& loaded) {
  // Objects saved inside one another would touch in pairs, each with every other (memory and
  // time growing with the square of their number): they are put side by side, and what finds
  // no room stays out of the café, inactive but still in the save.
  Physics::SpreadReport spread = Physics::SpreadOverlapping(loaded);
  if (spread.overlapping == 0) return;
  for (GameObject* go : spread.unplaced) go->SetActive(false);
  char near[48];
  std::snprintf(near, sizeof near, "%.1f, %.1f", spread.firstAt.x, spread.firstAt.z);
  Log::Warning("save", std::to_string(spread.overlapping) + " of " + std::to_string(loaded.size()) +
                           " placed objects lay inside others (the first near " + near + "): " +
                           std::to_string(spread.moved.size()) + " moved beside them, " +
                           std::to_string(spread.unplaced.size()) + " kept out of the café for want of room (still saved)");
}

void GameManager::SaveWarnetItems() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  if (!s || !WarnetItemParent) return;
  std::vector<GameObject*> objects;
  auto posters = std::make_shared<std::vector<std::string>>();
  auto paintCans = std::make_shared<std::vector<std::string>>();
  for (Transform* child : WarnetItemParent->children()) {
    if (IsSpentDecoration(child->gameObject())) continue;
    objects.push_back(child->gameObject());
    CollectDecorationId(child->gameObject(), *posters, *paintCans);
  }
  s->SaveWarnetObjects(objects, false);
  s->SavePoster(posters, false);
  s->SavePaintCan(paintCans, false);
}

void GameManager::SaveAll() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  if (!s) return;
  SaveWallPaint();
  SaveWarnetItems();
  if (dayNightManager && s->GetPlayerSaveData()) s->GetPlayerSaveData()->CurrentTime = dayNightManager->timeOfDay;
  float satpam = 0, listrik = 0;
  StaffPaidTime(satpam, listrik);
  s->SaveNPCTimer(satpam, listrik, false);
  QuestManager* q = QuestManager::Instance();
  QuestList quests = q ? q->QuestDatas : (s->GetPlayerSaveData() ? s->GetPlayerSaveData()->QuestDatas : nullptr);
  s->SaveQuestDatas(quests, true);
}

// ---------------------------------------------------------------- skills and staff

void GameManager::LoadSkills() {
  PlayerSaveData* r = SavedRecord();
  if (!r) return;
  if (!r->ListSkills) {
    r->ListSkills = std::make_shared<std::vector<std::string>>();
    return;
  }
  // By index over the length at the start: a skill may add to the list while it applies, and a
  // copy of a long list (a damaged save may repeat one id a million times) costs its size again.
  const std::size_t count = r->ListSkills->size();
  for (std::size_t i = 0; i < count && i < r->ListSkills->size(); ++i) {
    const std::string id = (*r->ListSkills)[i];
    SetSkills(id);
  }
}

void GameManager::SetSkills(const std::string& itemID) {
  if (itemID == UNLOCK_WALL) {
    _isUnlockWall = true;
    if (UnlockWallWarnet) UnlockWallWarnet->SetActive(false);
    if (UnlockLampu) UnlockLampu->SetActive(true);
    MarkSpecialSold(0);
  } else if (itemID == UNLOCK_ONE_PUNCH) {
    IsOnePunch = true;
    MarkSpecialSold(1);
  } else if (itemID == UNLOCK_SULTAN) {
    IsSultan = true;
    MarkSpecialSold(2);
  } else if (itemID == UNLOCK_ROUTER1 || itemID == UNLOCK_ROUTER2 || itemID == UNLOCK_ROUTER3) {
    int i = itemID == UNLOCK_ROUTER1 ? 0 : itemID == UNLOCK_ROUTER2 ? 1 : 2;
    IsRouterUpgrade[i] = true;
    MarkRouterSold(i);
  }
}

std::vector<ComputerSetScript*> GameManager::ComputerSets() const {
  std::vector<ComputerSetScript*> out;
  for (const auto& c : computers)
    if (c) out.push_back(c.Get());
  return out;
}

NK_REGISTER_COMPONENT(GameManager)

}  // namespace nk
