// ShopItemUnlockable: a special item that unlocks a skill for good (the extension room, the
// one punch, rich customers, the router upgrades); using it hands its id to the hub's skills.
#pragma once
#include <string>
#include <vector>

#include "core/shop_items.h"

namespace nk {

class ShopItemUnlockable : public ShopItems {
  NK_ASSET(ShopItemUnlockable)
 public:
  std::vector<std::string> ItemDescriptions;  // [0] English, [1] Indonesian

  // Unlocks the skill of this id through GameManager::SetSkills.
  void UseItem() override;
  void PreviewItem() override {}
  bool IsEquipped() const override { return false; }

  static void Reflect(TypeBuilder<ShopItemUnlockable>& t);
};

}  // namespace nk
