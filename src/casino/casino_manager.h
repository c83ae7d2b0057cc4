// CasinoManager: the casino window of the operator's screen — two machines (money and items),
// each with a low and a high deck of cards. The player sees the deck face up, pays, watches the
// cards turn and get shuffled, and picks one. A rewarded ad pays for one play at a time.
#pragma once
#include <string>
#include <vector>

#include "casino/casino_types.h"
#include "core/scene_instance.h"
#include "platform/core/routine.h"

namespace nk {

class CasinoMoneyItemData;
class CasinoPCItemData;
class UICasinoItem;
class Text;

class CasinoManager : public SceneInstance<CasinoManager> {
  NK_COMPONENT(CasinoManager)
 public:
  static constexpr float PRICE_CASINO_MONEY_LOW = 2000000;
  static constexpr float PRICE_CASINO_PC_LOW = 2000000;
  static constexpr float PRICE_CASINO_MONEY_HIGH = 10000000;
  static constexpr float PRICE_CASINO_PC_HIGH = 10000000;
  static constexpr float HIDE_CASINO_DELAY = 0.15f;
  static constexpr float SHOW_OTHER_CASINO_ITEMS_WHEN_FINISH = 1;
  static constexpr int MAX_COUNTER = 20;
  // The pause before the play is charged.
  static constexpr float PLAY_START_DELAY = 0.1f;

  // Scene data: the decks, in the order the cards are laid out.
  std::vector<Ref<CasinoMoneyItemData>> casinoMoneyItemDatasLow, casinoMoneyItemDatasHigh;
  std::vector<Ref<CasinoPCItemData>> casinoPCItemDatasLow, casinoPCItemDatasHigh;
  // The window, its two machines' parents and the layout nodes of each deck's cards.
  Ref<GameObject> casinoPanel;
  Ref<GameObject> casinoMoneyUIParent, casinoPCUIParent;
  Ref<Transform> moneyLowLayout, moneyHighLayout, pcLowLayout, pcHighLayout;
  Ref<GameObject> casinoItemTemplate;
  std::string lowBackground, mediumBackground, highBackground, dangerBackground;
  Ref<GameObject> _coverWhenPlaying;
  Ref<GameObject> _lowCasinoTier, _highCasinoTier, _lowLootboxTier, _highLootboxTier;
  Ref<Text> _priceMoneyLow, _priceMoneyHigh, _pricePCLow, _pricePCHigh;
  Ref<GameObject> _adsButton;
  // The operator's panel: the casino closes when that is hidden.
  Ref<GameObject> hostPanel;

  // Run-time state.
  float _price = PRICE_CASINO_MONEY_LOW;
  CasinoType _currentCasinoType = CasinoType::Money;
  std::vector<Ref<UICasinoItem>> UIObjectCasinoMoneyLow, UIObjectCasinoMoneyHigh, UIObjectCasinoPCLow,
      UIObjectCasinoPCHigh;
  std::vector<Ref<UICasinoItem>> _currentCasinoItems;
  bool _isFree = false;
  int _counter = 0;
  bool _isHigh = false;

  // The window's buttons.
  void ShowCasinoWindow(int val);
  void ChooseCasinoTier(bool isHigh);
  void PlayCasino();
  void WatchAds();
  void CloseCasino();
  bool IsCasinoOpen() const;

  void CreateCasinoItems();
  void SetCasinoPriceText();
  void SetCasinoPriceTextFree();
  void Shuffle();
  const std::string& GetBackground(RewardType tier) const;
  void FinishCasino();

  // Where a play is: idle, being paid and turned, or waiting for the pick.
  bool IsPlaying() const { return _playing; }
  bool IsWaitingForPick() const;

  void Start() override;
  void Update() override;
  static void Reflect(TypeBuilder<CasinoManager>& t);

 private:
  Routine HideCasinoItems();
  void CreateDeck(const std::vector<UICasinoItem*>& made, std::vector<Ref<UICasinoItem>>& into);
  UICasinoItem* MakeCard(Transform* layout);
  void ShowAdsButtonIfReady();
  bool _playing = false;
};

}  // namespace nk
