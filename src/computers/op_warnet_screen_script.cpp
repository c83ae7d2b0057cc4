// The operator's screen: money display, opening and closing the café, reward ads.
#include "computers/op_warnet_screen_script.h"

#include "ads/external_manager.h"
#include "audio/audio_manager.h"
#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/player_script.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void OPWarnetScreenScript::Reflect(TypeBuilder<OPWarnetScreenScript>& t) {
  t.Field("MoneyText", &OPWarnetScreenScript::MoneyText);
  t.Field("_tutupBtn", &OPWarnetScreenScript::_tutupBtn);
  t.Field("_openBtn", &OPWarnetScreenScript::_openBtn);
  t.Field("_selectedOpen", &OPWarnetScreenScript::_selectedOpen);
  t.Field("_selectedTutup", &OPWarnetScreenScript::_selectedTutup);
  t.Field("_freeMoneyBtn", &OPWarnetScreenScript::_freeMoneyBtn);
  t.Field("_freeDekorBtn", &OPWarnetScreenScript::_freeDekorBtn);
  t.Field("_dekorSpawner", &OPWarnetScreenScript::_dekorSpawner);
  t.Field("_dekorItemTemplates", &OPWarnetScreenScript::_dekorItemTemplates);
  t.Field("_panel", &OPWarnetScreenScript::_panel);
  t.Default("_rewardsLabel", &OPWarnetScreenScript::_rewardsLabel);
  t.Method("SetWarnetOpen", &OPWarnetScreenScript::SetWarnetOpen);
  t.Method("CheckAdsButton", &OPWarnetScreenScript::CheckAdsButton);
  t.Method("EarnMoney", &OPWarnetScreenScript::EarnMoney);
  t.Method("EarnDekor", &OPWarnetScreenScript::EarnDekor);
  t.Method("SetScreenOpen", &OPWarnetScreenScript::SetScreenOpen);
  t.ReadOnly("IsScreenOpen", &OPWarnetScreenScript::IsScreenOpen);
}

void OPWarnetScreenScript::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  Ref<OPWarnetScreenScript> self(this);
  moneyChanged_ = Subscription(gm->OnMoneyChange, [self](float v) {
    if (self) self->SetMoneyText(v);
  });
  if (PlayerScript* player = gm->playerScript.Get())
    screenOpened_ = Subscription(player->OnOpenWarnetScreen, [self] {
      if (self) self->CheckAdsButton();
    });
  SetMoneyText(gm->Money());
  CheckAdsButton();
  closed_ = Subscription(gm->OnWarnetClose.listeners(), [self] {
    if (self) self->SetVisualWarnetOpen(false);
  });
  opened_ = Subscription(gm->OnWarnetOpen.listeners(), [self] {
    if (self) self->SetVisualWarnetOpen(true);
  });
  SetWarnetOpen(true);
}

void OPWarnetScreenScript::SetWarnetOpen(bool state) {
  if (GameManager* gm = GameManager::Instance()) gm->SetIsWarnetOpen(state);
}

void OPWarnetScreenScript::SetVisualWarnetOpen(bool state) {
  if (_selectedOpen) _selectedOpen->SetActive(state);
  if (_selectedTutup) _selectedTutup->SetActive(!state);
  if (_openBtn) _openBtn->SetColor(state ? BUTTON_GREY : Color::White());
  if (_tutupBtn) _tutupBtn->SetColor(state ? Color::White() : BUTTON_GREY);
}

void OPWarnetScreenScript::SetMoneyText(float val) {
  if (MoneyText) MoneyText->SetText("Lp" + TextFormat::CurrencyDigit(val));
}

void OPWarnetScreenScript::CheckAdsButton() {
  ExternalManager* ads = ExternalManager::Instance();
  const bool money = ads && ads->IsAdvertisementReady(AdType::FreeMoney);
  const bool dekor = ads && ads->IsAdvertisementReady(AdType::FreeDekor);
  if (_freeMoneyBtn) _freeMoneyBtn->SetActive(money);
  if (_freeDekorBtn) _freeDekorBtn->SetActive(dekor);
  if (_rewardsLabel) _rewardsLabel->SetActive(money || dekor);
}

bool OPWarnetScreenScript::IsScreenOpen() const { return _panel && _panel->activeSelf(); }

void OPWarnetScreenScript::SetScreenOpen(bool open) {
  if (_panel) _panel->SetActive(open);
  if (open) CheckAdsButton();
}

void OPWarnetScreenScript::EarnMoney() {
  ExternalManager* ads = ExternalManager::Instance();
  if (!ads) return;
  ads->ShowRewardedVideo(
      [] {
        GameManager* gm = GameManager::Instance();
        if (!gm) return;
        gm->SetMoney(gm->Money() + FREE_MONEY);
        AudioManager::Play("receiveMoney");
        if (UIUtilityManager* ui = UIUtilityManager::Instance()) ui->PopUpText("Lp" + TextFormat::CurrencyDigit(FREE_MONEY), 3);
      },
      [] { AudioManager::Play("fart"); }, AdType::FreeMoney);
  CheckAdsButton();
}

void OPWarnetScreenScript::EarnDekor() {
  ExternalManager* ads = ExternalManager::Instance();
  if (!ads) return;
  Ref<OPWarnetScreenScript> self(this);
  ads->ShowRewardedVideo(
      [self] {
        if (!self || self->_dekorItemTemplates.empty()) return;
        auto& list = self->_dekorItemTemplates;
        GameObject* templ = list[static_cast<size_t>(Random::Stream("ads").Range(0, static_cast<int>(list.size())))].Get();
        if (!templ) return;
        Vector3 at = self->_dekorSpawner ? self->_dekorSpawner->position() : self->transform()->position();
        GameObject* dekor = self->gameObject()->world()->Instantiate(templ, at, templ->transform()->rotation());
        // Under the café's items, so the decoration is saved with them.
        GameManager* gm = GameManager::Instance();
        if (dekor && gm && gm->WarnetItemParent) dekor->transform()->SetParent(gm->WarnetItemParent.Get(), true);
        AudioManager::Play("CasinoMedium");
      },
      [] { AudioManager::Play("fart"); }, AdType::FreeDekor);
  CheckAdsButton();
}

NK_REGISTER_COMPONENT(OPWarnetScreenScript)

}  // namespace nk
