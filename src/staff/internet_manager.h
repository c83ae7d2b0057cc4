// InternetManager: the internet window of the operator's screen. Calls the technician during
// an outage, at one of three prices for three arrival speeds (one call per outage), and sells
// the three router upgrades that make outages rarer.
#pragma once
#include <string>
#include <vector>

#include "core/scene_instance.h"
#include "platform/core/event.h"

namespace nk {

class LanguageText;
class ShopItemUnlockable;
class Text;

class InternetManager : public SceneInstance<InternetManager> {
  NK_COMPONENT(InternetManager)
 public:
  static void Reflect(TypeBuilder<InternetManager>& t);

  static constexpr float CALL_NPC_PRICE_SLOW = 50000;
  static constexpr float CALL_NPC_PRICE_FAST = 250000;
  static constexpr float CALL_NPC_PRICE_INSTAN = 690000;
  static constexpr float SPEED_NPC_PRICE_SLOW = 1;
  static constexpr float SPEED_NPC_PRICE_FAST = 3.5f;
  static constexpr float SPEED_NPC_PRICE_INSTAN = 0;
  static const std::vector<std::string> TEXT_CANNOT_CALL;
  static constexpr float CANNOT_CALL_POPUP_DURATION = 4;

  Event<float> OnCallNPC;
  bool _hasCalled = false;
  std::vector<Ref<ShopItemUnlockable>> ShopItemUnlockables;
  std::vector<Ref<GameObject>> SoldPanel;
  std::vector<Ref<LanguageText>> _titles;
  std::vector<Ref<LanguageText>> _descriptions;
  std::vector<Ref<Text>> _prices;
  Ref<Text> _chance;
  std::vector<Ref<GameObject>> _routerAntennas;

  // The price of a tier (0 slow, 1 fast, 2 instant; any other is slow).
  static float CallPrice(int tier);
  // 0 slow, 1 fast, 2 instant; true when the technician is on his way.
  bool CallNPCInternet(int tier);
  // True when upgrade `val` (0 to 2) was bought.
  bool PurchaseSpecialItem(int val);
  void SetSpecialItemPurchased(int index);
  std::string ChanceText() const;

  void Start() override;

 private:
  void RefreshChance();
  Subscription outage_;
};

}  // namespace nk
