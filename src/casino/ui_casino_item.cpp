// One casino card on screen.
#include "casino/ui_casino_item.h"

#include "casino/casino_manager.h"
#include "core/text_format.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace nk {

// Shows one casino card and passes its click on to the game. CasinoManager calls Initialize and
// then the setters to dress the card, and later turns it and switches its button. A click reaches
// ChooseThisCasinoItem, which runs the OnChoose reward and tells the manager to finish the play.
// The button's interactable flag is what decides whether a pick counts.
void UICasinoItem::Reflect(TypeBuilder<UICasinoItem>& t) {
  t.Field("_backgroundImage", &UICasinoItem::_backgroundImage);
  t.Field("_back", &UICasinoItem::_back);
  t.Field("_sparkle", &UICasinoItem::_sparkle);
  t.Field("_moneyGroup", &UICasinoItem::_moneyGroup);
  t.Field("_smallMoney", &UICasinoItem::_smallMoney);
  t.Field("_mediumMoney", &UICasinoItem::_mediumMoney);
  t.Field("_highMoney", &UICasinoItem::_highMoney);
  t.Field("_loseMoney", &UICasinoItem::_loseMoney);
  t.Field("_moneyText", &UICasinoItem::_moneyText);
  t.Field("_itemGroup", &UICasinoItem::_itemGroup);
  t.Field("_pcImage", &UICasinoItem::_pcImage);
  t.Field("_buttonImage", &UICasinoItem::_buttonImage);
  t.Method("ChooseThisCasinoItem", &UICasinoItem::ChooseThisCasinoItem);
}

void UICasinoItem::Awake() {
  // Without a button image that carries a Button, nothing is wired and the card can never be
  // picked.
  if (Button* b = _buttonImage ? _buttonImage->GetComponent<Button>() : nullptr) {
    Ref<UICasinoItem> self(this);
    b->onClick.AddListener([self] {
      if (UICasinoItem* c = self.Get()) c->ChooseThisCasinoItem();
    });
  }
}

void UICasinoItem::Initialize() {
  EnableButtons(false);
  for (const Ref<GameObject>* pic : {&_smallMoney, &_mediumMoney, &_highMoney, &_loseMoney})
    if (*pic) (*pic)->SetActive(false);
  HideItem(false);
}

// Exactly one face group is on; every type other than Money shows the item group.
void UICasinoItem::SetCasinoType(CasinoType type) {
  if (_moneyGroup) _moneyGroup->SetActive(type == CasinoType::Money);
  if (_itemGroup) _itemGroup->SetActive(type != CasinoType::Money);
}

void UICasinoItem::SetBackgroundImage(const std::string& sprite) {
  if (_backgroundImage) _backgroundImage->SetSprite(sprite);
}

void UICasinoItem::SetSparkle(bool on) {
  if (_sparkle) _sparkle->SetActive(on);
}

// Only the back is switched; the face beneath it keeps its state and shows again when the back
// goes.
void UICasinoItem::HideItem(bool faceDown) {
  if (_back) _back->SetActive(faceDown);
}

void UICasinoItem::EnableButtons(bool on) {
  if (Button* b = _buttonImage ? _buttonImage->GetComponent<Button>() : nullptr) b->SetInteractable(on);
}

// The pictures add up with the tier: Low shows the small one, Medium the small and medium, High
// all three. Dangerous shows the losing picture alone.
void UICasinoItem::SetMoneyImage(RewardType tier) {
  auto show = [](const Ref<GameObject>& g, bool on) {
    if (g) g->SetActive(on);
  };
  show(_loseMoney, tier == RewardType::Dangerous);
  show(_smallMoney, tier != RewardType::Dangerous);
  show(_mediumMoney, tier == RewardType::Medium || tier == RewardType::High);
  show(_highMoney, tier == RewardType::High);
}

void UICasinoItem::SetMoneyText(float amount) {
  if (_moneyText) _moneyText->SetText(TextFormat::CurrencyDigit(amount));
}

void UICasinoItem::SetPCImage(const std::string& sprite) {
  if (_pcImage) _pcImage->SetSprite(sprite);
}

void UICasinoItem::ChooseThisCasinoItem() {
  // A card is picked only while the play waits for the pick.
  if (!IsButtonEnabled()) return;
  // Calling an empty std::function would throw, so a card without a reward skips this step. The
  // reward is paid before FinishCasino, which then disables the whole deck.
  if (OnChoose) OnChoose();
  HideItem(false);
  if (CasinoManager* m = CasinoManager::Instance()) m->FinishCasino();
}

bool UICasinoItem::IsFaceDown() const { return _back && _back->activeSelf(); }

// A card with no Button counts as disabled, which makes ChooseThisCasinoItem return early.
bool UICasinoItem::IsButtonEnabled() const {
  Button* b = _buttonImage ? _buttonImage->GetComponent<Button>() : nullptr;
  return b && b->interactable;
}

NK_REGISTER_COMPONENT(UICasinoItem)

}  // namespace nk
