// The hub's side of the computer sets and the incidents' effects on every set and the people
// at it: table numbers, emptying the sets (closing, power cuts, fights, ghosts), internet
// anger, the end of a fight, power back, bombers.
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

namespace {

using EmptyLeaving = ComputerSetScript::Leaving;

// How each reason empties the sets, as the game's rules have it.
struct EmptyRule {
  EmptyReason reason;
  EmptyLeaving customer;
  EmptyLeaving children;
  PCState state;
  // The set takes its state before its people go (closing, a power cut), else after them.
  bool stateFirst;
};

constexpr EmptyRule EMPTY_RULES[] = {
    // Closing and a power cut send everyone out walking, without pay.
    {EmptyReason::Closing, EmptyLeaving::Walk, EmptyLeaving::Walk, PCState::Standby, true},
    {EmptyReason::PowerCut, EmptyLeaving::Walk, EmptyLeaving::Walk, PCState::MatiListrik, true},
    // A fight sends everyone else running and holds every set until it is over.
    {EmptyReason::Fight, EmptyLeaving::Run, EmptyLeaving::Run, PCState::Reserved, false},
    // A ghost scares everyone off.
    {EmptyReason::Ghost, EmptyLeaving::Run, EmptyLeaving::Run, PCState::Standby, false},
};

const EmptyRule& EmptyRuleFor(EmptyReason reason) {
  for (const EmptyRule& r : EMPTY_RULES)
    if (r.reason == reason) return r;
  return EMPTY_RULES[0];
}

}  // namespace

void GameManager::EmptySets(EmptyReason reason, ComputerSetScript* except) {
  const EmptyRule& rule = EmptyRuleFor(reason);
  for (ComputerSetScript* set : ComputerSets()) {
    if (rule.stateFirst) set->SetState(rule.state);
    set->SendAway(rule.customer, rule.children, set == except);
    if (!rule.stateFirst) set->SetState(rule.state);
  }
}

void GameManager::WarnetTutupUsirCustomer() { EmptySets(EmptyReason::Closing); }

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
  EmptySets(EmptyReason::Fight, pcTempatBerantem);
}

void GameManager::SelesaiBerantem() {
  if (!_isLagiBerantem) return;
  SetIsLagiBerantem(false);
  for (ComputerSetScript* set : ComputerSets()) set->SetState(PCState::Standby);
}

void GameManager::AdaHantu() {
  if (ComputerSets().empty() || _isLagiBerantem) return;
  EmptySets(EmptyReason::Ghost);
}

void GameManager::SetAllSetsPower(bool powerOut) {
  if (powerOut) return EmptySets(EmptyReason::PowerCut);
  for (ComputerSetScript* set : ComputerSets()) set->SetState(PCState::Standby);
}

void GameManager::SendBomber() {
  if (CustomerNPCSpawner* spawner = customerSpawner.Get()) spawner->SpawnBomberRandomTarget();
  else Log::Warning("GameManager", "no customer spawner to send a bomber");
}

}  // namespace nk
