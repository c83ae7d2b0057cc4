// The hub's side of the computer sets, the incidents' effects on them and the hired staff.
// The sets, the spawner and the staff are connected here as they arrive; until then the
// list of sets is empty and every effect has nobody to reach.
#include "core/game_manager.h"

namespace nk {

void GameManager::RemoveComputer(ComputerSetScript* set) {
  std::erase_if(computers, [set](const Ref<ComputerSetScript>& c) { return !c || c.Get() == set; });
  UpdateTableNumbers();
}

void GameManager::UpdateTableNumbers() {}

void GameManager::WarnetTutupUsirCustomer() {}

void GameManager::SetAllCustomerAngry() {}

void GameManager::FixInternetCustomerNotAngry() {}

void GameManager::BocahBerantem(ComputerSetScript*) {
  if (_isLagiBerantem) return;
  SetIsLagiBerantem(true);
}

void GameManager::SelesaiBerantem() {
  if (!_isLagiBerantem) return;
  SetIsLagiBerantem(false);
}

void GameManager::AdaHantu() {}

void GameManager::SetAllSetsPower(bool) {}

void GameManager::SendBomber() {}

bool GameManager::ElectricianPreventsPowerCuts() const { return false; }

void GameManager::SetNPCUnlock(QuestNPCType) {}

void GameManager::UnlockNPC(QuestNPCType) {}

}  // namespace nk
