// ShopItemUnlockable: a special item that unlocks a skill for good (the extension room, the
// one punch, rich customers, the router upgrades); using it hands its id to the hub's skills.
#pragma once
#include <functional>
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

  // Buys it once for good: refused ("duck") when owned or unaffordable; else the skill is
  // unlocked, `markSold` shows the sale on the seller's window, the price is charged, the
  // ownership saved and "cash" played.
  bool PurchaseOnce(const std::function<void()>& markSold);

  static void Reflect(TypeBuilder<ShopItemUnlockable>& t);
};

}  // namespace nk
