// Console commands of the shop and the electricity box: buy, shop, box.
#include <cstdio>
#include <string>

#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "shop/shop_instance.h"
#include "shop/shop_item_unlockable.h"

namespace nk {
namespace {

std::string Amount(float v) {
  char b[64];
  std::snprintf(b, sizeof b, "%.0f", static_cast<double>(v));
  return b;
}

std::string Point(const Vector3& p) {
  char b[96];
  std::snprintf(b, sizeof b, "%.2f %.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.y),
                static_cast<double>(p.z));
  return b;
}

bool Matches(const ShopItems* item, const std::string& id) { return item && (item->ItemID() == id || item->id() == id); }

// Buys by item id (or catalogue id) the way the shop's buttons do: an ordinary item by opening
// its tab and buying its slot, a special item by its place on the special page.
void BuyCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1) return c.Error("usage: buy ITEMID");
  GameManager* gm = GameManager::Instance();
  ShopInstance* shop = ShopInstance::Instance();
  if (!gm || !shop) return c.Error("no shop in this scene");
  const std::string& id = a[0];
  for (size_t s = 0; s < shop->ShopItemUnlockables.size(); ++s) {
    if (!Matches(shop->ShopItemUnlockables[s].Get(), id)) continue;
    bool bought = shop->PurchaseSpecialItem(static_cast<int>(s));
    return c.Print(std::string(bought ? "bought " : "not bought ") + id + " money " + Amount(gm->Money()));
  }
  for (int tab = 0; tab < ShopInstance::TAB_COUNT; ++tab) {
    for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
      if (!Matches(shop->ItemAt(tab, slot), id)) continue;
      shop->ChangeShopTabIndex(tab);
      if (!shop->PurchaseItem(slot)) return c.Print("not bought " + id + " money " + Amount(gm->Money()));
      GameObject* copy = shop->LastDelivered();
      std::string where = copy ? " " + copy->name() + " at " + Point(copy->transform()->position()) : "";
      return c.Print("bought " + id + where + " money " + Amount(gm->Money()));
    }
  }
  c.Error("the shop sells no '" + id + "'");
}

void ShopCommand(Console& c, const Console::Args& a) {
  ShopInstance* shop = ShopInstance::Instance();
  if (!shop) return c.Error("no shop in this scene");
  int tab = 0;
  if (a.size() == 1 && a[0] == "open") shop->OpenShop();
  else if (a.size() == 1 && a[0] == "close") shop->CloseShop();
  else if (a.size() == 2 && a[0] == "tab" && std::sscanf(a[1].c_str(), "%d", &tab) == 1 && tab >= 0 &&
           tab < ShopInstance::TAB_COUNT)
    shop->ChangeShopTabIndex(tab);
  else if (!a.empty()) return c.Error("usage: shop [open|close|tab 0..11]");
  std::string line = std::string("shop ") + (shop->IsShopOpen() ? "shown" : "hidden") + " tab " +
                     std::to_string(shop->CurrentTab());
  for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
    ShopItemPC* item = shop->ItemAt(shop->CurrentTab(), slot);
    line += " " + (item ? item->ItemID() + "=" + Amount(item->Price()) : std::string("-"));
  }
  c.Print(line);
}

}  // namespace

void RegisterShopCommands(Console& console) {
  console.Register("buy", "buy ITEMID", BuyCommand);
  console.Register("shop", "shop [open|close|tab 0..11]", ShopCommand);
}

}  // namespace nk
