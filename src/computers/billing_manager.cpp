// The billing list: entries made and removed with their sets, states mirrored, time shown.
#include "computers/billing_manager.h"

#include <string>

#include "characters/customer_npc_script.h"
#include "computers/billing_entry.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/core/log.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace nk {

void BillingManager::Reflect(TypeBuilder<BillingManager>& t) {
  t.Field("UIBillingTemplate", &BillingManager::UIBillingTemplate);
  t.Field("BillingSpawnParent", &BillingManager::BillingSpawnParent);
  t.ReadOnly("Count", &BillingManager::Count);
}

BillingEntry* BillingManager::EntryAt(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return ListBillingPC[static_cast<size_t>(index)].Get();
}

void BillingManager::CreatePC(ComputerSetScript* css) {
  if (!UIBillingTemplate) {
    Log::Error("BillingManager", "no billing entry template");
    return;
  }
  GameObject* copy = gameObject()->world()->Instantiate(UIBillingTemplate.Get(), BillingSpawnParent.Get());
  BillingEntry* entry = copy ? copy->GetComponentInChildren<BillingEntry>(true) : nullptr;
  if (!entry) {
    Log::Error("BillingManager", "the billing entry template has no BillingEntry");
    if (copy) gameObject()->world()->Destroy(copy);
    return;
  }
  ListBillingPC.push_back(entry);
  UpdatePCNumber();
  // Bound to the set, not to the index: the entry may move up the list.
  Ref<ComputerSetScript> set(css);
  if (entry->Accept)
    entry->Accept->onClick.AddListener([set] {
      if (set) set->AcceptBilling();
    });
  if (entry->Reject)
    entry->Reject->onClick.AddListener([set] {
      if (set) set->RejectBilling();
    });
}

void BillingManager::RemoveListBillingPC(int index) {
  BillingEntry* entry = EntryAt(index);
  if (index < 0 || index >= Count()) {
    Log::Error("BillingManager", "no billing entry " + std::to_string(index));
    return;
  }
  ListBillingPC.erase(ListBillingPC.begin() + index);
  if (entry) gameObject()->world()->Destroy(entry->gameObject());
  UpdatePCNumber();
}

void BillingManager::UpdatePCNumber() {
  for (size_t i = 0; i < ListBillingPC.size(); ++i)
    if (BillingEntry* e = ListBillingPC[i].Get())
      if (e->PCNumberText) e->PCNumberText->SetText("PC #" + std::to_string(i + 1));
}

void BillingManager::SetBillingState(int index, PCState state) {
  if (BillingEntry* e = EntryAt(index)) e->SetBillingState(state);
}

void BillingManager::SetBillingProposal(int index, float durationSeconds, float totalBonus, bool isSultan) {
  BillingEntry* e = EntryAt(index);
  GameManager* gm = GameManager::Instance();
  if (!e || !gm) return;
  float price = gm->GetInitialBillingPrice(durationSeconds, totalBonus, isSultan);
  e->SetBillingProposal(price, durationSeconds / 60.0f);
}

void BillingManager::Update() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  for (size_t i = 0; i < ListBillingPC.size() && i < gm->computers.size(); ++i) {
    BillingEntry* e = ListBillingPC[i].Get();
    ComputerSetScript* set = gm->computers[i].Get();
    if (!e || !set || set->State() != PCState::InUse) continue;
    e->UpdateBilling(set->billingDuration - set->timer, set->billingDuration);
    // An angry customer pays only angryCustomerPayReductionPercent of the price; the row says so.
    e->ShowAngryNote(set->customer && set->customer->isAngry, 100.0f - gm->angryCustomerPayReductionPercent);
  }
}

NK_REGISTER_COMPONENT(BillingManager)

}  // namespace nk
