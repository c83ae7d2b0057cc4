// The walking view's money display.
#include "ui/money_hud.h"

#include <algorithm>

#include "core/game_manager.h"
#include "core/text_format.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace nk {

void MoneyHud::Reflect(TypeBuilder<MoneyHud>& t) {
  t.Field("moneyText", &MoneyHud::moneyText);
  t.Method("SetMoneyText", &MoneyHud::SetMoneyText);
}

void MoneyHud::SetMoneyText(float money) {
  Text* text = moneyText.Get();
  if (!text) return;
  text->SetText("Lp" + TextFormat::CurrencyDigit(money));
  // The box is as wide as the data made it, and wider for a rich player's money.
  RectTransform* label = RectTransform::Of(text->gameObject());
  Transform* up = text->transform()->parent();
  RectTransform* box = up ? RectTransform::Of(up->gameObject()) : nullptr;
  if (!label || !box) return;
  if (baseWidth_ < 0) baseWidth_ = box->sizeDelta.x;
  const float padding = -label->sizeDelta.x;  // the label is inset by its negative size
  box->SetSizeDelta({std::max(baseWidth_, text->preferredWidth() + padding + 4), box->sizeDelta.y});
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
