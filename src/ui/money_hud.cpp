// The walking view's money display.
#include "ui/money_hud.h"

#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/ui/text.h"

namespace nk {

void MoneyHud::Reflect(TypeBuilder<MoneyHud>& t) {
  t.Field("moneyText", &MoneyHud::moneyText);
  t.Method("SetMoneyText", &MoneyHud::SetMoneyText);
}

void MoneyHud::SetMoneyText(float money) {
  if (Text* text = moneyText.Get()) text->SetText("Lp" + TextFormat::CurrencyDigit(money));
}

void MoneyHud::Start() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  SetMoneyText(gm->Money());
  Ref<MoneyHud> self(this);
  moneyChanged_ = Subscription(gm->OnMoneyChange, [self](float money) {
    if (self) self->SetMoneyText(money);
  });
}

NK_REGISTER_COMPONENT(MoneyHud)

}  // namespace nk
