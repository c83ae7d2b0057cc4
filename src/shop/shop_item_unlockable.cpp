// The special items' catalogue record and what using one does.
#include "shop/shop_item_unlockable.h"

#include "core/game_manager.h"

namespace nk {

void ShopItemUnlockable::Reflect(TypeBuilder<ShopItemUnlockable>& t) {
  ReflectShopItems(t);
  t.Field("ItemDescriptions", &ShopItemUnlockable::ItemDescriptions);
}

void ShopItemUnlockable::UseItem() {
  if (GameManager* gm = GameManager::Instance()) gm->SetSkills(ItemID());
}

NK_REGISTER_ASSET(ShopItemUnlockable)

}  // namespace nk
