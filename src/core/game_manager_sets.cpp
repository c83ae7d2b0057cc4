// The hub's side of the computer sets and the incidents' effects on every set and the people
// at it: table numbers, closing, internet anger, children's fights, ghosts, power, bombers.
#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/core/log.h"

namespace nk {

void GameManager::RemoveComputer(ComputerSetScript* set) {
  std::erase_if(computers, [set](const Ref<ComputerSetScript>& c) { return !c || c.Get() == set; });
  UpdateTableNumbers();
}

void GameManager::UpdateTableNumbers() {
  for (size_t i = 0; i < computers.size(); ++i)
    if (ComputerSetScript* set = computers[i].Get()) set->SetCanvasTableNum(static_cast<int>(i) + 1);
}

void GameManager::WarnetTutupUsirCustomer() {
  for (ComputerSetScript* set : ComputerSets()) {
    set->SetState(PCState::Standby);
    set->UsirCustomerBocah();
  }
}

void GameManager::SetAllCustomerAngry() {
  for (ComputerSetScript* set : ComputerSets())
    if (set->State() == PCState::InUse && set->customer) set->customer->SetAngry(true);
}

void GameManager::FixInternetCustomerNotAngry() {
  for (ComputerSetScript* set : ComputerSets()) {
    CustomerNPCScript* customer = set->customer.Get();
    if (!customer) continue;
    BocahNPCScript* first = set->bocah1.Get();
    BocahNPCScript* second = set->bocah2.Get();
    // A lone child watching from the first place keeps its customer angry, as does a child
    // standing alone in the second place.
    bool calm = (!first && !second) || (first && !second && first->state != CustomerState::OnPC) || (first && second);
    if (calm) customer->SetAngry(false);
  }
}

void GameManager::BocahBerantem(ComputerSetScript* pcTempatBerantem) {
  if (_isLagiBerantem) return;
  SetIsLagiBerantem(true);
  for (ComputerSetScript* set : ComputerSets()) {
    if (set->customer) set->customer->Kabur();
    set->customer = nullptr;
    if (set != pcTempatBerantem) set->DropChildren(true);
    set->SetState(PCState::Reserved);
  }
}

void GameManager::SelesaiBerantem() {
  if (!_isLagiBerantem) return;
  SetIsLagiBerantem(false);
  for (ComputerSetScript* set : ComputerSets()) set->SetState(PCState::Standby);
}

void GameManager::AdaHantu() {
  std::vector<ComputerSetScript*> sets = ComputerSets();
  if (sets.empty() || _isLagiBerantem) return;
  for (ComputerSetScript* set : sets) {
    if (set->customer) set->customer->Kabur();
    set->customer = nullptr;
    set->DropChildren(true);
    set->SetState(PCState::Standby);
  }
}

void GameManager::SetAllSetsPower(bool powerOut) {
  for (ComputerSetScript* set : ComputerSets()) {
    if (powerOut) set->MatiListrik();
    else set->SetState(PCState::Standby);
  }
}

void GameManager::SendBomber() {
  if (CustomerNPCSpawner* spawner = customerSpawner.Get()) spawner->SpawnBomberRandomTarget();
  else Log::Warning("GameManager", "no customer spawner to send a bomber");
}

}  // namespace nk
