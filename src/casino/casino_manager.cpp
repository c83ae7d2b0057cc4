// The casino window: its cards, tiers, prices, the play routine, the shuffle and the ad play.
#include "casino/casino_manager.h"

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "casino/casino_item_data.h"
#include "casino/ui_casino_item.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/ui/text.h"

namespace nk {

// Runs the card game behind the casino window, from building the decks to ending a play. Start
// makes the cards of all four decks; ShowCasinoWindow or ChooseCasinoTier then fills
// _currentCasinoItems, which has to happen before PlayCasino has cards to turn. PlayCasino starts
// HideCasinoItems, which charges the price, turns the cards, enables their buttons and shuffles.
// The clicked card pays its reward and calls FinishCasino, which turns the deck face up and ends
// the play. _playing spans that whole path and blocks a change of machine or deck meanwhile.
void CasinoManager::Reflect(TypeBuilder<CasinoManager>& t) {
  t.Field("casinoMoneyItemDatasLow", &CasinoManager::casinoMoneyItemDatasLow);
  t.Field("casinoMoneyItemDatasHigh", &CasinoManager::casinoMoneyItemDatasHigh);
  t.Field("casinoPCItemDatasLow", &CasinoManager::casinoPCItemDatasLow);
  t.Field("casinoPCItemDatasHigh", &CasinoManager::casinoPCItemDatasHigh);
  t.Field("casinoPanel", &CasinoManager::casinoPanel);
  t.Field("casinoMoneyUIParent", &CasinoManager::casinoMoneyUIParent);
  t.Field("casinoPCUIParent", &CasinoManager::casinoPCUIParent);
  t.Field("moneyLowLayout", &CasinoManager::moneyLowLayout);
  t.Field("moneyHighLayout", &CasinoManager::moneyHighLayout);
  t.Field("pcLowLayout", &CasinoManager::pcLowLayout);
  t.Field("pcHighLayout", &CasinoManager::pcHighLayout);
  t.Field("casinoItemTemplate", &CasinoManager::casinoItemTemplate);
  t.Field("lowBackground", &CasinoManager::lowBackground);
  t.Field("mediumBackground", &CasinoManager::mediumBackground);
  t.Field("highBackground", &CasinoManager::highBackground);
  t.Field("dangerBackground", &CasinoManager::dangerBackground);
  t.Field("_coverWhenPlaying", &CasinoManager::_coverWhenPlaying);
  t.Field("_lowCasinoTier", &CasinoManager::_lowCasinoTier);
  t.Field("_highCasinoTier", &CasinoManager::_highCasinoTier);
  t.Field("_lowLootboxTier", &CasinoManager::_lowLootboxTier);
  t.Field("_highLootboxTier", &CasinoManager::_highLootboxTier);
  t.Field("_priceMoneyLow", &CasinoManager::_priceMoneyLow);
  t.Field("_priceMoneyHigh", &CasinoManager::_priceMoneyHigh);
  t.Field("_pricePCLow", &CasinoManager::_pricePCLow);
  t.Field("_pricePCHigh", &CasinoManager::_pricePCHigh);
  t.Field("_adsButton", &CasinoManager::_adsButton);
  t.Default("hostPanel", &CasinoManager::hostPanel);
  // These three are run-time state, so they can be read by name but not set.
  t.ReadOnly("_price", [](const CasinoManager* m) { return m->_price; });
  t.ReadOnly("_isFree", [](const CasinoManager* m) { return m->_isFree; });
  t.ReadOnly("_counter", [](const CasinoManager* m) { return m->_counter; });
  t.Method("ShowCasinoWindow", &CasinoManager::ShowCasinoWindow);
  t.Method("ChooseCasinoTier", &CasinoManager::ChooseCasinoTier);
  t.Method("PlayCasino", &CasinoManager::PlayCasino);
  t.Method("WatchAds", &CasinoManager::WatchAds);
  t.Method("CloseCasino", &CasinoManager::CloseCasino);
}

void CasinoManager::Start() {
  SetCasinoPriceText();
  CreateCasinoItems();
  _isFree = false;
  _counter = 0;
  if (_coverWhenPlaying) _coverWhenPlaying->SetActive(false);
}

void CasinoManager::Update() {
  // With no hostPanel set, the window closes only through CloseCasino.
  if (hostPanel && IsCasinoOpen() && !hostPanel->activeInHierarchy()) CloseCasino();
}

void CasinoManager::SetCasinoPriceText() {
  auto set = [](const Ref<Text>& t, float price) {
    if (t) t->SetText("Lp" + TextFormat::CurrencyDigit(price));
  };
  set(_priceMoneyLow, PRICE_CASINO_MONEY_LOW);
  set(_priceMoneyHigh, PRICE_CASINO_MONEY_HIGH);
  set(_pricePCLow, PRICE_CASINO_PC_LOW);
  set(_pricePCHigh, PRICE_CASINO_PC_HIGH);
}

// Changes the labels only; the charge itself is skipped through _isFree. All four labels change
// because the free play can be spent on either machine and either deck.
void CasinoManager::SetCasinoPriceTextFree() {
  for (const Ref<Text>* t : {&_priceMoneyLow, &_priceMoneyHigh, &_pricePCLow, &_pricePCHigh})
    if (*t) (*t)->SetText("Lp0");
}

// Dangerous and a value outside the enum both end at dangerBackground. The result refers to a
// member, so it lives only as long as this manager.
const std::string& CasinoManager::GetBackground(RewardType tier) const {
  switch (tier) {
    case RewardType::Low:
      return lowBackground;
    case RewardType::Medium:
      return mediumBackground;
    case RewardType::High:
      return highBackground;
    case RewardType::Dangerous:
      break;
  }
  return dangerBackground;
}

// Returns null when there is no template or the copy has no UICasinoItem, and the deck builders
// then skip that entry. Initialize has to run before the caller's setters, because it hides the
// money pictures that SetMoneyImage turns on.
UICasinoItem* CasinoManager::MakeCard(Transform* layout) {
  GameObject* templ = casinoItemTemplate.Get();
  if (!templ) return nullptr;
  GameObject* copy = gameObject()->world()->Instantiate(templ, layout);
  UICasinoItem* card = copy->GetComponent<UICasinoItem>();
  if (card) card->Initialize();
  return card;
}

// Builds one card for each usable definition, in deck order. Empty entries are skipped, so a
// card's index can be lower than its definition's: with the second of three entries empty, the
// third definition becomes card 1.
void CasinoManager::CreateCasinoItems() {
  auto moneyDeck = [&](const std::vector<Ref<CasinoMoneyItemData>>& deck, Transform* layout,
                       std::vector<Ref<UICasinoItem>>& into) {
    into.clear();
    for (const auto& dataRef : deck) {
      const CasinoMoneyItemData* data = dataRef.Get();
      UICasinoItem* card = data ? MakeCard(layout) : nullptr;
      if (!card) continue;
      card->SetCasinoType(CasinoType::Money);
      card->SetMoneyText(data->MoneyReward());
      card->SetMoneyImage(data->GetRewardType());
      card->SetBackgroundImage(GetBackground(data->GetRewardType()));
      card->SetSparkle(data->GetRewardType() == RewardType::High);
      // The lambda holds a bare pointer, so the definition must stay loaded for as long as the
      // card can be picked.
      card->OnChoose = [data] { data->GetReward(); };
      card->definitionId = data->id();
      into.emplace_back(card);
    }
  };
  auto pcDeck = [&](const std::vector<Ref<CasinoPCItemData>>& deck, Transform* layout,
                    std::vector<Ref<UICasinoItem>>& into) {
    into.clear();
    for (const auto& dataRef : deck) {
      const CasinoPCItemData* data = dataRef.Get();
      UICasinoItem* card = data ? MakeCard(layout) : nullptr;
      if (!card) continue;
      card->SetCasinoType(CasinoType::PC);
      card->SetPCImage(data->_picture);
      card->SetBackgroundImage(GetBackground(data->GetRewardType()));
      card->SetSparkle(data->GetRewardType() == RewardType::High);
      card->OnChoose = [data] { data->GetReward(); };
      card->definitionId = data->id();
      into.emplace_back(card);
    }
  };
  moneyDeck(casinoMoneyItemDatasLow, moneyLowLayout.Get(), UIObjectCasinoMoneyLow);
  moneyDeck(casinoMoneyItemDatasHigh, moneyHighLayout.Get(), UIObjectCasinoMoneyHigh);
  pcDeck(casinoPCItemDatasLow, pcLowLayout.Get(), UIObjectCasinoPCLow);
  pcDeck(casinoPCItemDatasHigh, pcHighLayout.Get(), UIObjectCasinoPCHigh);
}

void CasinoManager::ShowCasinoWindow(int val) {
  if (casinoPanel) casinoPanel->SetActive(true);
  // The machine does not change under a play that is running.
  if (_playing) return;
  // Only 0 selects the money machine; 10, or any other number, selects the item machine.
  _currentCasinoType = val == static_cast<int>(CasinoType::Money) ? CasinoType::Money : CasinoType::PC;
  if (casinoMoneyUIParent) casinoMoneyUIParent->SetActive(_currentCasinoType == CasinoType::Money);
  if (casinoPCUIParent) casinoPCUIParent->SetActive(_currentCasinoType != CasinoType::Money);
  // Opening the window outside a play always begins on the low deck, and this call also fills
  // _currentCasinoItems.
  ChooseCasinoTier(false);
  ShowAdsButtonIfReady();
}

void CasinoManager::ShowAdsButtonIfReady() {
  ExternalManager* ads = ExternalManager::Instance();
  // The button needs all three: fewer than MAX_COUNTER rewarded ads so far, an ads manager, and an
  // ad that is ready.
  if (_adsButton) _adsButton->SetActive(_counter < MAX_COUNTER && ads && ads->IsAdvertisementReady(AdType::Casino));
}

void CasinoManager::ChooseCasinoTier(bool isHigh) {
  // The deck does not change under a play that is running.
  if (_playing) return;
  _isHigh = isHigh;
  _price = isHigh ? PRICE_CASINO_MONEY_HIGH : PRICE_CASINO_MONEY_LOW;
  const bool money = _currentCasinoType == CasinoType::Money;
  Transform* shown = money ? (isHigh ? moneyHighLayout.Get() : moneyLowLayout.Get())
                           : (isHigh ? pcHighLayout.Get() : pcLowLayout.Get());
  Transform* hidden = money ? (isHigh ? moneyLowLayout.Get() : moneyHighLayout.Get())
                            : (isHigh ? pcLowLayout.Get() : pcHighLayout.Get());
  if (shown) shown->gameObject()->SetActive(true);
  if (hidden) hidden->gameObject()->SetActive(false);
  // This is a copy, so Shuffle reorders only the running deck's list while the four built lists
  // keep deck order.
  _currentCasinoItems = money ? (isHigh ? UIObjectCasinoMoneyHigh : UIObjectCasinoMoneyLow)
                              : (isHigh ? UIObjectCasinoPCHigh : UIObjectCasinoPCLow);
  const Ref<GameObject>& lowFrame = money ? _lowCasinoTier : _lowLootboxTier;
  const Ref<GameObject>& highFrame = money ? _highCasinoTier : _highLootboxTier;
  if (lowFrame) lowFrame->SetActive(!isHigh);
  if (highFrame) highFrame->SetActive(isHigh);
}

void CasinoManager::PlayCasino() {
  if (_playing) return;
  // The labels go back to the normal prices at once, but _isFree stays set until HideCasinoItems
  // uses it up.
  if (_isFree) SetCasinoPriceText();
  if (_coverWhenPlaying) _coverWhenPlaying->SetActive(true);
  // Set before the coroutine starts, so a second press is ignored during the delay, and so the
  // coroutine can clear it again when the play is refused.
  _playing = true;
  StartCoroutine(HideCasinoItems());
}

// Settles the payment once, before any card turns. A free play is used first and leaves the
// balance alone; otherwise a balance below _price, or no GameManager, ends the play with a sound
// and unlocks the window. A balance equal to the price is enough: 2000000 pays for a low play and
// leaves 0.
Routine CasinoManager::HideCasinoItems() {
  co_await WaitSeconds(PLAY_START_DELAY);
  GameManager* gm = GameManager::Instance();
  if (_isFree) {
    _isFree = false;
  } else if (!gm || gm->Money() < _price) {
    AudioManager::Play("duck");
    if (_coverWhenPlaying) _coverWhenPlaying->SetActive(false);
    _playing = false;
    co_return;
  } else {
    gm->SetMoney(gm->Money() - _price);
  }
  // The loop pauses between cards, so it walks a local copy whose iterators stay valid even if the
  // member list is changed during a wait.
  const std::vector<Ref<UICasinoItem>> cards = _currentCasinoItems;
  for (const Ref<UICasinoItem>& card : cards) {
    if (!card) continue;
    AudioManager::Play("card");
    card->HideItem(true);
    co_await WaitSeconds(HIDE_CASINO_DELAY);
  }
  // Buttons come on only after the last card has turned, so no card can be picked while others
  // still show their faces. There is no wait between this and Shuffle.
  for (const Ref<UICasinoItem>& card : _currentCasinoItems)
    if (card) card->EnableButtons(true);
  Shuffle();
}

void CasinoManager::Shuffle() {
  std::vector<Ref<UICasinoItem>>& items = _currentCasinoItems;
  RandomStream& rng = Random::Stream("casino");
  // The size becomes an int before the subtraction, so an empty deck gives -1 and skips the loop
  // instead of wrapping round; a single card skips it too. With three cards, i is 2 and then 1.
  for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i) {
    // Never i itself: every card leaves its place.
    int j = rng.Range(0, i);
    std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    if (UICasinoItem* card = items[static_cast<size_t>(i)].Get()) card->transform()->SetSiblingIndex(j);
  }
}

// Read from the buttons rather than from a flag: true from the moment HideCasinoItems enables them
// until FinishCasino disables them.
bool CasinoManager::IsWaitingForPick() const {
  for (const Ref<UICasinoItem>& card : _currentCasinoItems)
    if (card && card->IsButtonEnabled()) return true;
  return false;
}

void CasinoManager::FinishCasino() {
  // Disabling the whole deck first means a second click during the delay below pays nothing.
  for (const Ref<UICasinoItem>& card : _currentCasinoItems)
    if (card) card->EnableButtons(false);
  // The callback runs a second later, so it looks the manager up again through the Ref instead of
  // trusting this pointer.
  Ref<CasinoManager> self(this);
  TweenManager& tweens = gameObject()->world()->tweens();
  tweens.DelayedCall(gameObject(), SHOW_OTHER_CASINO_ITEMS_WHEN_FINISH, [self] {
    CasinoManager* m = self.Get();
    if (!m) return;
    TweenManager& tw = m->gameObject()->world()->tweens();
    for (const Ref<UICasinoItem>& cardRef : m->_currentCasinoItems) {
      UICasinoItem* card = cardRef.Get();
      if (!card) continue;
      card->HideItem(false);
      GameObject* go = card->gameObject();
      // The size is read before the tween starts so that the second tween can return to it: a card
      // at scale 1 grows to 1.1 in 0.25 seconds and is back at 1 after another 0.1.
      const Vector3 size = go->transform()->localScale();
      Ref<GameObject> goRef(go);
      tw.Scale(go, size * 1.1f, 0.25f).SetOnComplete([goRef, size] {
        if (GameObject* g = goRef.Get()) g->world()->tweens().Scale(g, size, 0.1f);
      });
    }
    AudioManager::Play("card2");
    if (m->_coverWhenPlaying) m->_coverWhenPlaying->SetActive(false);
    // The play ends here and not at the pick, so the machine and the deck stay locked until the
    // cards are revealed.
    m->_playing = false;
  });
}

void CasinoManager::WatchAds() {
  ExternalManager* ads = ExternalManager::Instance();
  if (!ads) return;
  // Hidden while the ad is requested, so it can't be pressed twice; both callbacks then decide
  // whether it returns.
  if (_adsButton) _adsButton->SetActive(false);
  Ref<CasinoManager> self(this);
  ads->ShowRewardedVideo(
      [self] {
        CasinoManager* m = self.Get();
        if (!m) return;
        m->_isFree = true;
        // Only a rewarded ad is counted. The 20th brings _counter to MAX_COUNTER, and the button
        // then stays hidden until Start resets the count.
        ++m->_counter;
        m->SetCasinoPriceTextFree();
        m->ShowAdsButtonIfReady();
      },
      [self] {
        if (CasinoManager* m = self.Get()) m->ShowAdsButtonIfReady();
      },
      AdType::Casino);
}

void CasinoManager::CloseCasino() {
  // Hides the panel and leaves _playing alone, so closing the window does not cancel or refund a
  // play.
  if (casinoPanel) casinoPanel->SetActive(false);
}

bool CasinoManager::IsCasinoOpen() const { return casinoPanel && casinoPanel->activeInHierarchy(); }

NK_REGISTER_COMPONENT(CasinoManager)

}  // namespace nk
