// ShopInstance: the game scene's shop — twelve tabs of three items (computer parts and
// furniture, then decorations), the special items that unlock skills, and delivery of what is
// bought to a random delivery point of the café.
#pragma once
#include <string>
#include <vector>

#include "core/scene_instance.h"

namespace nk {

class ShopItemPC;
class ShopItemUnlockable;
class ShopBonusBilling;
class LanguageText;
class Text;
class Image;

class ShopInstance : public SceneInstance<ShopInstance> {
  NK_COMPONENT(ShopInstance)
 public:
  static inline const std::vector<std::string> TEXT_NO_MONEY{"No money! Peasant", "Gak ada duit, kismin!"};
  static constexpr int TAB_COUNT = 12;
  static constexpr int PC_TAB_COUNT = 6;  // tabs below this fill the PC-parts page
  static constexpr int SLOT_COUNT = 3;
  static constexpr float NO_MONEY_POPUP_DURATION = 3;
  // The word after a purchase, so the player knows it went through and where the item is.
  static std::vector<std::string> BoughtText(const ShopItemPC& item);

  // Scene data. Its direct children are the delivery points.
  Ref<Transform> ItemSpawnerParent;
  // Tabs 0 to 5: cases, monitors, keyboards, tables, mice, chairs.
  std::vector<Ref<ShopItemPC>> CasingShopItems, MonitorShopItems, KeyboardShopItems, MejaShopItems, MouseShopItems,
      BangkuItems;
  // The three slots of the PC-parts page.
  std::vector<Ref<LanguageText>> ShopItemNamesText;
  std::vector<Ref<Text>> ShopItemPriceText;
  std::vector<Ref<Image>> ShopImages;
  std::vector<Ref<ShopBonusBilling>> _shopBonusBillingUI;
  std::vector<Ref<GameObject>> FocusObjects;  // one highlight per tab
  int _currentShopTabIndex = 0;
  // Special items: "special1", "special2", "special3", with their sold overlays and prices.
  std::vector<Ref<ShopItemUnlockable>> ShopItemUnlockables;
  std::vector<Ref<GameObject>> SoldPanel;
  std::vector<Ref<Text>> _shopSpecialPrices;
  // Tabs 6 to 11: decorations, and the three slots of their page.
  std::vector<Ref<ShopItemPC>> DecorationItems, DecorationItems2, DecorationItems3, DecorationItems4, DecorationItems5,
      DecorationItems6;
  std::vector<Ref<LanguageText>> _decorationsShopItemNamesText;
  std::vector<Ref<Text>> _decorationsShopItemPriceText;
  std::vector<Ref<Image>> _decorationsShopImages;
  std::vector<Ref<ShopBonusBilling>> _decorationsShopBonusBillingUI;
  // Optional: each slot's root, hidden when its tab has no item there; the special items'
  // descriptions; the panel that opens and closes; the panel the shop lives on (the shop
  // closes when that is hidden).
  std::vector<Ref<GameObject>> ShopItemSlots, _decorationsShopItemSlots;
  std::vector<Ref<LanguageText>> _shopSpecialDescriptions;
  Ref<GameObject> ShopPanel;
  // A line on the shop's panel that confirms the last purchase; may be empty. (The shop's
  // own line, not a pop-up, so a refusal right after a purchase still gets its message.)
  Ref<LanguageText> purchaseNote;
  Ref<GameObject> hostPanel;

  // Built in Awake: the twelve tabs in order.
  std::vector<std::vector<Ref<ShopItemPC>>> AllShopItems;

  // The button actions.
  void ChangeShopTabIndex(int val);
  // True when the item was paid for and delivered.
  bool PurchaseItem(int val);
  bool PurchaseSpecialItem(int val);
  void SetSpecialItemPurchased(int index);
  // A delivery point drawn uniformly (the "shop" stream), or null without any.
  Transform* GetRandomSpawner() const;
  void ChangeItemShown(const std::vector<Ref<LanguageText>>& nameText, const std::vector<Ref<Text>>& priceText,
                       const std::vector<Ref<Image>>& priceImage, const std::vector<Ref<ShopBonusBilling>>& badges,
                       const std::vector<Ref<GameObject>>& slots);

  // The shop panel; opening shows the current tab.
  void ShowPurchaseNote(const std::vector<std::string>& text);
  void OpenShop();
  void CloseShop();
  bool IsShopOpen() const;

  int CurrentTab() const { return _currentShopTabIndex; }
  // The item in slot `slot` of tab `tab`, or null.
  ShopItemPC* ItemAt(int tab, int slot) const;
  const std::vector<Ref<Transform>>& Spawners() const { return _spawners; }
  // What the last ordinary purchase dropped, while it exists.
  GameObject* LastDelivered() const { return _lastDelivered.Get(); }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Reflect(TypeBuilder<ShopInstance>& t);

 private:
  void BuildTabs();
  std::vector<Ref<Transform>> _spawners;
  Ref<GameObject> _lastDelivered;
};

}  // namespace nk
