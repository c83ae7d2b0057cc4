// The internet window: calling the technician and the router upgrades.
#include "staff/internet_manager.h"

#include <cmath>

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/game_object.h"
#include "shop/shop_item_unlockable.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk {

// Sells technician calls and router upgrades, and shows the percentage GameManager calculates. A
// call passes two gates, an outage under way and _hasCalled still false; it then takes the money
// and tells the listeners of OnCallNPC, and the OnInternetMati event opens the second gate again.
// The upgrade lists run in parallel, so one index picks an item, its texts, its sold panel and its
// antenna. A purchase ends in SetSpecialItemPurchased, which updates what the player sees.
const std::vector<std::string> InternetManager::TEXT_CANNOT_CALL = {"Your router is doing fine!",
                                                                    "Routernya tidak ada masalah"};

void InternetManager::Reflect(TypeBuilder<InternetManager>& t) {
  t.Default("_hasCalled", &InternetManager::_hasCalled);
  t.Field("ShopItemUnlockables", &InternetManager::ShopItemUnlockables);
  t.Field("SoldPanel", &InternetManager::SoldPanel);
  t.Field("_titles", &InternetManager::_titles);
  t.Field("_descriptions", &InternetManager::_descriptions);
  t.Field("_prices", &InternetManager::_prices);
  t.Field("_chance", &InternetManager::_chance);
  t.Field("_routerAntennas", &InternetManager::_routerAntennas);
  t.Method("CallNPCInternet", &InternetManager::CallNPCInternet);
  t.Method("PurchaseSpecialItem", &InternetManager::PurchaseSpecialItem);
  t.Method("SetSpecialItemPurchased", &InternetManager::SetSpecialItemPurchased);
}
NK_REGISTER_COMPONENT(InternetManager)

namespace {
// Gives null for an index out of range as well as for an empty reference, so the parallel lists
// may differ in length.
template <class T>
T* ItemAt(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}
}  // namespace

void InternetManager::Start() {
  if (GameManager* gm = GameManager::Instance()) {
    // The listener holds a Ref and tests it, so an event arriving after this component is gone
    // does nothing.
    Ref<InternetManager> self(this);
    outage_ = Subscription(gm->OnInternetMati.listeners(), [self] {
      if (self) self->_hasCalled = false;
    });
  }
  // The length of _titles sets how many upgrades are filled in, though the titles themselves are
  // not written here.
  for (int k = 0; k < static_cast<int>(_titles.size()); ++k) {
    ShopItemUnlockable* item = ItemAt(ShopItemUnlockables, k);
    if (!item) continue;
    if (LanguageText* d = ItemAt(_descriptions, k)) {
      d->stringText = item->ItemDescriptions;
      d->UpdateCurrentLanguage();
    }
    if (Text* p = ItemAt(_prices, k)) p->text = "Lp" + TextFormat::CurrencyDigit(item->Price());
  }
  RefreshChance();
}

std::string InternetManager::ChanceText() const {
  GameManager* gm = GameManager::Instance();
  const float p = gm ? gm->GetCalculatedPercentage() : 0;
  char buf[32];
  // %g drops trailing zeros: 12.5 reads 12.5% and 10 reads 10%.
  std::snprintf(buf, sizeof buf, "%g%%", static_cast<double>(p));
  return buf;
}

void InternetManager::RefreshChance() {
  if (Text* c = _chance.Get()) c->text = ChanceText();
}

float InternetManager::CallPrice(int tier) {
  return tier == 2 ? CALL_NPC_PRICE_INSTAN : tier == 1 ? CALL_NPC_PRICE_FAST : CALL_NPC_PRICE_SLOW;
}

bool InternetManager::CallNPCInternet(int tier) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return false;
  if (!gm->IsInternetMati() || _hasCalled) {
    AudioManager::Play("duck");
    if (UIUtilityManager* ui = UIUtilityManager::Instance())
      ui->PopUpTextLanguage(TEXT_CANNOT_CALL, CANNOT_CALL_POPUP_DURATION);
    return false;
  }
  // Must pick tiers the same way as CallPrice: a tier of 7 costs the slow price and sends the slow
  // speed. The instant tier sends 0, so a larger number does not always mean a quicker arrival.
  const float speed = tier == 2 ? SPEED_NPC_PRICE_INSTAN : tier == 1 ? SPEED_NPC_PRICE_FAST : SPEED_NPC_PRICE_SLOW;
  // No check of the money: the call may leave the café in debt.
  gm->SetMoney(gm->Money() - CallPrice(tier));
  // Set before the event goes out, so a listener that calls back in here is refused and not
  // charged again.
  _hasCalled = true;
  OnCallNPC.Invoke(speed);
  return true;
}

bool InternetManager::PurchaseSpecialItem(int val) {
  ShopItemUnlockable* item = ItemAt(ShopItemUnlockables, val);
  // An upgrade, bought once.
  return item && item->PurchaseOnce([this, val] { SetSpecialItemPurchased(val); });
}

// Takes no money and only brings the display up to date, so repeating it for the same index is
// harmless.
void InternetManager::SetSpecialItemPurchased(int index) {
  if (GameObject* sold = ItemAt(SoldPanel, index)) sold->SetActive(true);
  if (GameObject* antenna = ItemAt(_routerAntennas, index)) antenna->SetActive(true);
  RefreshChance();
}

}  // namespace nk
