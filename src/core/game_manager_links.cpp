// The hub's links to parts of the game that arrive one by one: the interaction points, the
// menus, the hired staff, the decorations and the shops. Until a part exists its link does
// nothing, which the game allows (a missing reference is skipped).
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "player/player_interact_script.h"
#include "shop/shop_instance.h"
#include "ui/pause_menu_script.h"
#include "ui/settings_script.h"

namespace nk {

bool GameManager::InteractionActive() const { return playerInteractScript && playerInteractScript->HasEntered(); }

void GameManager::TogglePauseMenuObject(bool isActive) {
  PauseMenuScript* menu = pauseMenu.Get();
  if (!menu) return;
  if (isActive) {
    menu->gameObject()->SetActive(true);
    menu->OpenMenu();
  } else {
    menu->CloseMenu();
  }
}

void GameManager::StartSceneParts() {}

void GameManager::PayStaffForSavedTime() {}

void GameManager::RestoreDecorations() {}

void GameManager::HideMenus() {
  if (PauseMenuScript* menu = pauseMenu.Get()) menu->gameObject()->SetActive(false);
  if (SettingsScript* settings = settingsMenu.Get()) {
    settings->SetSettingsDisplay();
    settings->gameObject()->SetActive(false);
  } else {
    // A café without the panel still plays with the saved look speed.
    SettingsScript::ApplyLookSpeed();
  }
}

void GameManager::SortDecoration(GameObject*, std::vector<GameObject*>&, std::vector<GameObject*>&) {}

void GameManager::AssignDecorationIds(const std::vector<GameObject*>&, const std::vector<GameObject*>&) {}

void GameManager::CollectDecorationId(GameObject*, std::vector<std::string>&, std::vector<std::string>&) {}

void GameManager::SaveWallPaint() {}

void GameManager::StaffPaidTime(float& satpam, float& listrik) const {
  // Without the staff, their saved paid time stays as it is.
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  satpam = r ? r->SatpamDuration : 300;
  listrik = r ? r->TukangListrikDuration : 600;
}

void GameManager::MarkSpecialSold(int index) {
  if (ShopInstance* shop = ShopInstance::Instance()) shop->SetSpecialItemPurchased(index);
}

void GameManager::MarkRouterSold(int) {}

}  // namespace nk
