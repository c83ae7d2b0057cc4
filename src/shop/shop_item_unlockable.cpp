// The special items' catalogue record and what using one does.
#include "shop/shop_item_unlockable.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"

namespace nk {

void ShopItemUnlockable::Reflect(TypeBuilder<ShopItemUnlockable>& t) {
  ReflectShopItems(t);
  t.Field("ItemDescriptions", &ShopItemUnlockable::ItemDescriptions);
}

void ShopItemUnlockable::UseItem() {
  if (GameManager* gm = GameManager::Instance()) gm->SetSkills(ItemID());
}

bool ShopItemUnlockable::PurchaseOnce(const std::function<void()>& markSold) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  // A second purchase would only take the money again.
  const bool owned = save && save->IsItemOwned(ItemID());
  int code = 0;
  if (owned || !CheckPurchase(code, std::vector<float>{gm->Money()})) {
    AudioManager::Play("duck");
    return false;
  }
  UseItem();
  if (markSold) markSold();
  gm->SetMoney(gm->Money() - Price());
  if (save) save->AddItemOwned(ItemID(), true);
  AudioManager::Play("cash");
  return true;
}

NK_REGISTER_ASSET(ShopItemUnlockable)

}  // namespace nk
