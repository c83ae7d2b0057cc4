// Console commands of the shop and the electricity box: buy, shop, box.
#include <string>

#include "console/command_text.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/event_system.h"
#include "platform/ui/rect_transform.h"
#include "player/player_interact_script.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/shop_instance.h"
#include "shop/shop_item_unlockable.h"
#include "shop/wire.h"

namespace nk {
namespace {

using command_text::Amount;
using command_text::Point;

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
  else if (a.size() == 2 && a[0] == "tab") {
    if (!c.ReadInt(a[1], "TAB", 0, ShopInstance::TAB_COUNT - 1, tab)) return;
    shop->ChangeShopTabIndex(tab);
  } else if (!a.empty()) return c.Error("usage: shop [open|close|tab 0..11]");
  std::string line = std::string("shop ") + (shop->IsShopOpen() ? "shown" : "hidden") + " tab " +
                     std::to_string(shop->CurrentTab());
  for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
    ShopItemPC* item = shop->ItemAt(shop->CurrentTab(), slot);
    line += " " + (item ? item->ItemID() + "=" + Amount(item->Price()) : std::string("-"));
  }
  c.Print(line);
}

// ---------------------------------------------------------------- the electricity box

// The wire whose anchor (the end's parent) has this name.
Wire* WireNamed(OnTriggerEnterElectricBox* box, const std::string& name) {
  Transform* left = box->WireLeftPanel.Get();
  Transform* anchor = left ? left->Find(name) : nullptr;
  return anchor ? anchor->gameObject()->GetComponentInChildren<Wire>(true) : nullptr;
}

std::string BoxState(OnTriggerEnterElectricBox* box) {
  GameManager* gm = GameManager::Instance();
  std::string line = std::string("box ") + (!box->CanOpen() ? "locked" : box->IsOpen() ? "open" : "closed") +
                     " power=" + (gm && gm->IsMatiLampu() ? "off" : "on") + " connected=" +
                     std::to_string(box->OnCount()) + "/" + std::to_string(box->_switchCount);
  if (Transform* left = box->WireLeftPanel.Get())
    for (Transform* anchor : left->children())
      if (Wire* w = anchor->gameObject()->GetComponentInChildren<Wire>(true))
        line += " " + anchor->gameObject()->name() + "=" + (w->IsConnected() ? "on" : "off");
  return line;
}

// Drags wire A's end onto terminal B with the pointer, as a player would.
void DragWire(Console& c, OnTriggerEnterElectricBox* box, const std::string& from, const std::string& to) {
  Wire* wire = WireNamed(box, from);
  Transform* right = box->WireRightPanel.Get();
  Transform* anchor = right ? right->Find(to) : nullptr;
  if (!wire) return c.Error("no wire " + from);
  if (!anchor) return c.Error("no terminal " + to);
  if (!box->WiringPanel || !box->WiringPanel->activeInHierarchy()) return c.Error("the box is not open");
  RectTransform* end = wire->gameObject()->GetComponent<RectTransform>();
  RectTransform* terminal = anchor->gameObject()->GetComponent<RectTransform>();
  if (!end || !terminal) return c.Error("the panel has no screen places");
  c.world().Service<EventSystem>().PointerDrag(end->screenRect().center(), terminal->screenRect().center());
  c.Print("wire " + from + " " + to + (wire->IsConnected() ? " connected" : " loose"));
}

void BoxCommand(Console& c, const Console::Args& a) {
  auto* box = c.world().FindObjectOfType<OnTriggerEnterElectricBox>();
  if (!box) return c.Error("no electricity box in this scene");
  if (a.size() == 1 && (a[0] == "open" || a[0] == "close")) {
    if (!box->CanOpen()) return c.Error("the box opens only after a power cut");
    if (box->IsOpen() != (a[0] == "open")) {
      // Through the player's own interaction when it stands at the box, so both agree.
      GameManager* gm = GameManager::Instance();
      PlayerInteractScript* hands = gm ? gm->playerInteractScript.Get() : nullptr;
      if (hands && hands->CurrentTriggerEvent() == box) hands->Interact();
      else box->Execute();
    }
  } else if (a.size() == 3 && a[0] == "wire") {
    return DragWire(c, box, a[1], a[2]);
  } else if (!a.empty()) {
    return c.Error("usage: box [open|close|wire WIRE TERMINAL]");
  }
  c.Print(BoxState(box));
}

}  // namespace

void RegisterShopCommands(Console& console) {
  console.Register("buy", "buy ITEMID", BuyCommand);
  console.Register("shop", "shop [open|close|tab 0..11]", ShopCommand);
  console.Register("box", "box [open|close|wire WIRE TERMINAL]", BoxCommand);
}

}  // namespace nk
