// The shop: tabs, slots, ordinary and special purchases, delivery.
#include "shop/shop_instance.h"

#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/shop_item_pc.h"
#include "core/text_format.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "shop/shop_bonus_billing.h"
#include "shop/shop_item_unlockable.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void ShopInstance::Reflect(TypeBuilder<ShopInstance>& t) {
  t.Field("ItemSpawnerParent", &ShopInstance::ItemSpawnerParent);
  t.Field("CasingShopItems", &ShopInstance::CasingShopItems);
  t.Field("MonitorShopItems", &ShopInstance::MonitorShopItems);
  t.Field("KeyboardShopItems", &ShopInstance::KeyboardShopItems);
  t.Field("MejaShopItems", &ShopInstance::MejaShopItems);
  t.Field("MouseShopItems", &ShopInstance::MouseShopItems);
  t.Field("BangkuItems", &ShopInstance::BangkuItems);
  t.Field("ShopItemNamesText", &ShopInstance::ShopItemNamesText);
  t.Field("ShopItemPriceText", &ShopInstance::ShopItemPriceText);
  t.Field("ShopImages", &ShopInstance::ShopImages);
  t.Field("_shopBonusBillingUI", &ShopInstance::_shopBonusBillingUI);
  t.Field("FocusObjects", &ShopInstance::FocusObjects);
  t.Default("_currentShopTabIndex", &ShopInstance::_currentShopTabIndex);
  t.Field("ShopItemUnlockables", &ShopInstance::ShopItemUnlockables);
  t.Field("SoldPanel", &ShopInstance::SoldPanel);
  t.Field("_shopSpecialPrices", &ShopInstance::_shopSpecialPrices);
  t.Default("purchaseNote", &ShopInstance::purchaseNote);
  t.Field("DecorationItems", &ShopInstance::DecorationItems);
  t.Field("DecorationItems2", &ShopInstance::DecorationItems2);
  t.Field("DecorationItems3", &ShopInstance::DecorationItems3);
  t.Field("DecorationItems4", &ShopInstance::DecorationItems4);
  t.Field("DecorationItems5", &ShopInstance::DecorationItems5);
  t.Field("DecorationItems6", &ShopInstance::DecorationItems6);
  t.Field("_decorationsShopItemNamesText", &ShopInstance::_decorationsShopItemNamesText);
  t.Field("_decorationsShopItemPriceText", &ShopInstance::_decorationsShopItemPriceText);
  t.Field("_decorationsShopImages", &ShopInstance::_decorationsShopImages);
  t.Default("_decorationsShopBonusBillingUI", &ShopInstance::_decorationsShopBonusBillingUI);
  t.Default("ShopItemSlots", &ShopInstance::ShopItemSlots);
  t.Default("_decorationsShopItemSlots", &ShopInstance::_decorationsShopItemSlots);
  t.Default("_shopSpecialDescriptions", &ShopInstance::_shopSpecialDescriptions);
  t.Default("ShopPanel", &ShopInstance::ShopPanel);
  t.Default("hostPanel", &ShopInstance::hostPanel);
  t.Method("ChangeShopTabIndex", &ShopInstance::ChangeShopTabIndex);
  t.Method("PurchaseItem", &ShopInstance::PurchaseItem);
  t.Method("PurchaseSpecialItem", &ShopInstance::PurchaseSpecialItem);
  t.Method("SetSpecialItemPurchased", &ShopInstance::SetSpecialItemPurchased);
  t.Method("OpenShop", &ShopInstance::OpenShop);
  t.Method("CloseShop", &ShopInstance::CloseShop);
  t.ReadOnly("IsShopOpen", &ShopInstance::IsShopOpen);
  t.ReadOnly("CurrentTab", &ShopInstance::CurrentTab);
}

namespace {

template <class T>
T* At(const std::vector<Ref<T>>& list, int i) {
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].Get() : nullptr;
}

}  // namespace

void ShopInstance::Awake() {
  SceneInstance<ShopInstance>::Awake();
  _spawners.clear();
  if (Transform* parent = ItemSpawnerParent.Get())
    for (Transform* child : parent->children()) _spawners.emplace_back(child);
  // Built before the first frame, so a purchase in that frame finds its item.
  BuildTabs();
}

void ShopInstance::Start() {
  for (size_t j = 0; j < _shopSpecialPrices.size(); ++j) {
    Text* label = _shopSpecialPrices[j].Get();
    ShopItemUnlockable* item = At(ShopItemUnlockables, static_cast<int>(j));
    if (label && item) label->SetText("Lp" + TextFormat::CurrencyDigit(item->Price()));
  }
  for (size_t j = 0; j < _shopSpecialDescriptions.size(); ++j) {
    LanguageText* text = _shopSpecialDescriptions[j].Get();
    ShopItemUnlockable* item = At(ShopItemUnlockables, static_cast<int>(j));
    if (!text || !item) continue;
    text->stringText = item->ItemDescriptions;
    text->UpdateCurrentLanguage();
  }
  // The pages hold the first tab's items until a tab is chosen.
  ChangeShopTabIndex(_currentShopTabIndex);
}

void ShopInstance::BuildTabs() {
  AllShopItems = {CasingShopItems,  MonitorShopItems, KeyboardShopItems, MejaShopItems,
                  MouseShopItems,   BangkuItems,      DecorationItems,   DecorationItems2,
                  DecorationItems3, DecorationItems4, DecorationItems5,  DecorationItems6};
}

void ShopInstance::Update() {
  // Leaving the operator's screen takes the shop with it.
  if (hostPanel && ShopPanel && ShopPanel->activeSelf() && !hostPanel->activeInHierarchy()) CloseShop();
}

ShopItemPC* ShopInstance::ItemAt(int tab, int slot) const {
  if (tab < 0 || tab >= static_cast<int>(AllShopItems.size())) return nullptr;
  return At(AllShopItems[static_cast<size_t>(tab)], slot);
}

void ShopInstance::ChangeShopTabIndex(int val) {
  if (val < 0 || val >= TAB_COUNT) {
    Log::Warning("shop", "no shop tab " + std::to_string(val));
    return;
  }
  if (AllShopItems.empty()) BuildTabs();  // tabs cleared since Awake are gathered again
  _currentShopTabIndex = val;
  if (val < PC_TAB_COUNT)
    ChangeItemShown(ShopItemNamesText, ShopItemPriceText, ShopImages, _shopBonusBillingUI, ShopItemSlots);
  else
    ChangeItemShown(_decorationsShopItemNamesText, _decorationsShopItemPriceText, _decorationsShopImages,
                    _decorationsShopBonusBillingUI, _decorationsShopItemSlots);
  for (const auto& focus : FocusObjects)
    if (focus) focus->SetActive(false);
  if (GameObject* focus = At(FocusObjects, val)) focus->SetActive(true);
}

void ShopInstance::ChangeItemShown(const std::vector<Ref<LanguageText>>& nameText,
                                   const std::vector<Ref<Text>>& priceText, const std::vector<Ref<Image>>& priceImage,
                                   const std::vector<Ref<ShopBonusBilling>>& badges,
                                   const std::vector<Ref<GameObject>>& slots) {
  for (int j = 0; j < SLOT_COUNT; ++j) {
    ShopItemPC* item = ItemAt(_currentShopTabIndex, j);
    // A tab with fewer than three items hides the rest rather than showing a stale one.
    if (GameObject* slot = At(slots, j)) slot->SetActive(item != nullptr);
    if (!item) continue;
    if (LanguageText* name = At(nameText, j)) {
      name->stringText = item->ItemNames();
      name->UpdateCurrentLanguage();
    }
    if (Text* price = At(priceText, j)) price->SetText(TextFormat::CurrencyDigit(item->Price()));
    if (Image* image = At(priceImage, j)) image->SetSprite(item->Icon());
    if (ShopBonusBilling* badge = At(badges, j)) badge->SetBillingBonus(item->Bonus());
  }
}

Transform* ShopInstance::GetRandomSpawner() const {
  std::vector<Transform*> live;
  for (const auto& s : _spawners)
    if (s) live.push_back(s.Get());
  if (live.empty()) return nullptr;
  int i = Random::Stream("shop").Range(0, static_cast<int>(live.size()));
  return live[static_cast<size_t>(i)];
}

bool ShopInstance::PurchaseItem(int val) {
  GameManager* gm = GameManager::Instance();
  ShopItemPC* item = ItemAt(_currentShopTabIndex, val);
  if (!gm || !item) return false;
  int code = 0;
  if (!item->CheckPurchase(code, std::vector<float>{gm->Money()})) {
    AudioManager::Play("duck");
    if (UIUtilityManager* ui = UIUtilityManager::Instance())
      ui->PopUpTextLanguage(TEXT_NO_MONEY, NO_MONEY_POPUP_DURATION);
    return false;
  }
  // Nothing to hand over, or nowhere to put it: refuse before the money is taken.
  GameObject* templ = item->ItemTemplate.Get();
  Transform* spawner = GetRandomSpawner();
  if (!templ || !spawner) {
    Log::Warning("shop", "cannot deliver '" + item->ItemID() + "': " + (templ ? "no delivery point" : "no template"));
    return false;
  }
  gm->SetMoney(gm->Money() - item->Price());
  GameObject* copy = gameObject()->world()->Instantiate(templ, spawner);
  if (copy && gm->WarnetItemParent) copy->transform()->SetParent(gm->WarnetItemParent.Get(), true);
  _lastDelivered = copy;
  AudioManager::Play("cash");
  ShowPurchaseNote(BoughtText(*item));
  return true;
}

std::vector<std::string> ShopInstance::BoughtText(const ShopItemPC& item) {
  const std::vector<std::string>& names = item.ItemNames();
  auto name = [&](size_t i) { return i < names.size() ? names[i] : names.empty() ? item.ItemID() : names.front(); };
  std::string price = "Lp" + TextFormat::CurrencyDigit(item.Price());
  return {"Bought " + name(0) + " for " + price + ": pick it up at the delivery spot",
          "Beli " + name(1) + " " + price + ": ambil di tempat pengantaran"};
}

bool ShopInstance::PurchaseSpecialItem(int val) {
  ShopItemUnlockable* item = At(ShopItemUnlockables, val);
  // A skill, bought once.
  return item && item->PurchaseOnce([this, val] { SetSpecialItemPurchased(val); });
}

void ShopInstance::SetSpecialItemPurchased(int index) {
  if (GameObject* sold = At(SoldPanel, index)) sold->SetActive(true);
}

void ShopInstance::ShowPurchaseNote(const std::vector<std::string>& text) {
  LanguageText* note = purchaseNote.Get();
  if (!note) return;
  note->stringText = text;
  note->UpdateCurrentLanguage();
}

void ShopInstance::OpenShop() {
  if (!ShopPanel) return;
  ShopPanel->SetActive(true);
  // A fresh visit: last time's purchase is old news.
  ShowPurchaseNote({"", ""});
  ChangeShopTabIndex(_currentShopTabIndex);
}

void ShopInstance::CloseShop() {
  if (ShopPanel) ShopPanel->SetActive(false);
}

bool ShopInstance::IsShopOpen() const { return ShopPanel && ShopPanel->activeInHierarchy(); }

NK_REGISTER_COMPONENT(ShopInstance)

}  // namespace nk
