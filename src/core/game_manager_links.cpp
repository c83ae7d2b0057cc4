// The hub's links to parts of the game that arrive one by one: the interaction points, the
// menus, the hired staff, the decorations and the shops. Until a part exists its link does
// nothing, which the game allows (a missing reference is skipped).
#include <algorithm>

#include "core/game_manager.h"
#include "characters/satpam_script.h"
#include "persistence/save_load_data_manager.h"
#include "player/player_interact_script.h"
#include "shop/shop_instance.h"
#include "ui/pause_menu_script.h"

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

void GameManager::PayStaffForSavedTime() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  // Whether he is hired is for his quest giver to say; his saved time waits for him either way.
  if (SatpamScript* guard = satpamScript.Get(); guard && r) guard->PaySatpam(r->SatpamDuration);
}

void GameManager::RestoreDecorations() {}

void GameManager::HideMenus() {
  if (PauseMenuScript* menu = pauseMenu.Get()) menu->gameObject()->SetActive(false);
}

void GameManager::SortDecoration(GameObject*, std::vector<GameObject*>&, std::vector<GameObject*>&) {}

void GameManager::AssignDecorationIds(const std::vector<GameObject*>&, const std::vector<GameObject*>&) {}

void GameManager::CollectDecorationId(GameObject*, std::vector<std::string>&, std::vector<std::string>&) {}

void GameManager::SaveWallPaint() {}

void GameManager::StaffPaidTime(float& satpam, float& listrik) const {
  // Staff not in the scene keep the saved paid time as it is.
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  satpam = r ? r->SatpamDuration : 300;
  listrik = r ? r->TukangListrikDuration : 600;
  // Time run out is none left, not a debt.
  if (const SatpamScript* guard = satpamScript.Get()) satpam = std::max(0.0f, guard->timerPay);
}

void GameManager::MarkSpecialSold(int index) {
  if (ShopInstance* shop = ShopInstance::Instance()) shop->SetSpecialItemPurchased(index);
}

void GameManager::MarkRouterSold(int) {}

}  // namespace nk
