// The hub's links to parts of the game that arrive one by one: the interaction points, the
// menus, the hired staff, the decorations and the shops. Until a part exists its link does
// nothing, which the game allows (a missing reference is skipped).
#include <algorithm>

#include "quests/quest_npc_type.h"

#include "core/game_manager.h"
#include "characters/emak_script.h"
#include "characters/npc_listrik_script.h"
#include "characters/satpam_script.h"
#include "persistence/save_load_data_manager.h"
#include "player/player_interact_script.h"
#include "shop/paint_can_script.h"
#include "shop/pintu_warnet_musang_script.h"
#include "shop/poster_controller.h"
#include "shop/shop_instance.h"
#include "shop/wall_manager.h"
#include "staff/gaji_manager.h"
#include "staff/internet_manager.h"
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

void GameManager::StartSceneParts() { _wallManager = GetComponent<WallManager>(); }

void GameManager::PayStaffForSavedTime() {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  // Whether he is hired is for his quest giver to say; his saved time waits for him either way.
  if (SatpamScript* guard = satpamScript.Get(); guard && r) guard->PaySatpam(r->SatpamDuration);
  if (NPCListrikScript* e = tukangListrikScript.Get(); e && r) e->PayListrik(r->TukangListrikDuration);
}

void GameManager::RestoreDecorations() {
  if (PintuWarnetMusangScript* door = pintuWarnetMusangScript.Get()) door->Initialize();
  if (WallManager* walls = _wallManager.Get()) walls->LoadWallPaint();
}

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

void GameManager::SortDecoration(GameObject* copy, std::vector<GameObject*>& posters,
                                 std::vector<GameObject*>& paintCans) {
  if (copy->GetComponent<PosterController>()) posters.push_back(copy);
  else if (copy->GetComponent<PaintCanScript>()) paintCans.push_back(copy);
}

void GameManager::AssignDecorationIds(const std::vector<GameObject*>& posters, const std::vector<GameObject*>& paintCans) {
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  if (!r) return;
  // The k-th poster (can) takes the k-th saved id. A shorter list (only a damaged or older file
  // has one) leaves the rest with their template's id, so nothing is lost at the next save.
  if (r->ListPosters)
    for (size_t k = 0; k < posters.size() && k < r->ListPosters->size(); ++k)
      posters[k]->GetComponent<PosterController>()->SetPosterID((*r->ListPosters)[k]);
  if (r->ListPaintCans)
    for (size_t k = 0; k < paintCans.size() && k < r->ListPaintCans->size(); ++k)
      paintCans[k]->GetComponent<PaintCanScript>()->SetPaintID((*r->ListPaintCans)[k]);
}

void GameManager::CollectDecorationId(GameObject* child, std::vector<std::string>& posters,
                                      std::vector<std::string>& paintCans) {
  if (auto* poster = child->GetComponent<PosterController>()) posters.push_back(poster->PosterID());
  else if (auto* can = child->GetComponent<PaintCanScript>()) paintCans.push_back(can->PaintID());
}

bool GameManager::IsSpentDecoration(GameObject* child) const {
  auto* can = child->GetComponent<PaintCanScript>();
  return can && can->isUsed;
}

void GameManager::SaveWallPaint() {
  if (WallManager* walls = _wallManager.Get()) walls->SaveWallPaint();
}

void GameManager::StaffPaidTime(float& satpam, float& listrik) const {
  // Staff not in the scene keep the saved paid time as it is.
  SaveLoadDataManager* s = SaveLoadDataManager::Instance();
  PlayerSaveData* r = s ? s->GetPlayerSaveData() : nullptr;
  satpam = r ? r->SatpamDuration : 300;
  listrik = r ? r->TukangListrikDuration : 600;
  // Time run out is none left, not a debt.
  if (const SatpamScript* guard = satpamScript.Get()) satpam = std::max(0.0f, guard->timerPay);
  if (const NPCListrikScript* e = tukangListrikScript.Get()) listrik = std::max(0.0f, e->timerPay);
}

void GameManager::MarkSpecialSold(int index) {
  if (ShopInstance* shop = ShopInstance::Instance()) shop->SetSpecialItemPurchased(index);
}

void GameManager::MarkRouterSold(int index) {
  if (InternetManager* net = InternetManager::Instance()) net->SetSpecialItemPurchased(index);
}

bool GameManager::ElectricianPreventsPowerCuts() const {
  const NPCListrikScript* e = tukangListrikScript.Get();
  return e && e->PreventsPowerCuts();
}

// A chain finished before this scene: the worker starts it at work.
void GameManager::SetNPCUnlock(QuestNPCType type) {
  GajiManager* gaji = GajiManager::Instance();
  switch (type) {
    case QuestNPCType::Satpam:
      if (SatpamScript* g = satpamScript.Get()) g->SetHiredAtStart();
      if (gaji) gaji->SetSatpamLockPanel();
      break;
    case QuestNPCType::Listrik:
      if (NPCListrikScript* e = tukangListrikScript.Get()) e->SetHiredAtStart();
      if (gaji) gaji->SetTukangListrikLockPanel();
      break;
    case QuestNPCType::Emak:
      if (EmakScript* m = emakScript.Get()) m->SetHiredAtStart();
      break;
    case QuestNPCType::Story:
      break;
  }
}

// The chain's last quest handed in now: the worker walks to his post.
void GameManager::UnlockNPC(QuestNPCType type) {
  GajiManager* gaji = GajiManager::Instance();
  switch (type) {
    case QuestNPCType::Satpam:
      if (SatpamScript* g = satpamScript.Get()) g->SetState(SatpamState::WalkBack);
      if (gaji) gaji->SetSatpamLockPanel();
      break;
    case QuestNPCType::Listrik:
      if (NPCListrikScript* e = tukangListrikScript.Get()) e->SetState(SatpamState::WalkBack);
      if (gaji) gaji->SetTukangListrikLockPanel();
      break;
    case QuestNPCType::Emak:
      if (EmakScript* m = emakScript.Get()) {
        m->isHired = true;
        m->SetState(EmakState::WalkBack);
      }
      break;
    case QuestNPCType::Story:
      break;
  }
}

}  // namespace nk
