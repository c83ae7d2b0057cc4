// BillingManager: the operator's billing list, one entry per registered PC, in the same order
// as GameManager.computers (entry i belongs to set i).
#pragma once
#include <vector>

#include "computers/pc_state.h"
#include "core/scene_instance.h"

namespace nk {

class BillingEntry;
class ComputerSetScript;

class BillingManager : public SceneInstance<BillingManager> {
  NK_COMPONENT(BillingManager)
 public:
  Ref<GameObject> UIBillingTemplate;
  Ref<Transform> BillingSpawnParent;
  std::vector<Ref<BillingEntry>> ListBillingPC;

  // Appends an entry whose buttons act on `css`.
  void CreatePC(ComputerSetScript* css);
  // Removes entry `index` and renumbers the rest.
  void RemoveListBillingPC(int index);
  void UpdatePCNumber();
  void SetBillingState(int index, PCState state);
  void SetBillingProposal(int index, float durationSeconds, float totalBonus, bool isSultan);

  BillingEntry* EntryAt(int index) const;
  int Count() const { return static_cast<int>(ListBillingPC.size()); }

  void Update() override;
  static void Reflect(TypeBuilder<BillingManager>& t);
};

}  // namespace nk
