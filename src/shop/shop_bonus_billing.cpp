// A shop slot's bonus badge.
#include "shop/shop_bonus_billing.h"

#include "core/text_format.h"
#include "platform/core/game_object.h"
#include "platform/ui/text.h"

namespace nk {

void ShopBonusBilling::Reflect(TypeBuilder<ShopBonusBilling>& t) {
  t.Field("_billingBonusParent", &ShopBonusBilling::_billingBonusParent);
  t.Field("_billingBonusText", &ShopBonusBilling::_billingBonusText);
  t.Method("SetBillingBonus", &ShopBonusBilling::SetBillingBonus);
}

void ShopBonusBilling::SetBillingBonus(float val) {
  // Only an exact zero hides the badge: a tiny bonus still earns something.
  bool shown = val != 0;
  if (_billingBonusParent) _billingBonusParent->SetActive(shown);
  if (shown && _billingBonusText) _billingBonusText->SetText("+Lp" + TextFormat::CurrencyDigit(val));
}

NK_REGISTER_COMPONENT(ShopBonusBilling)

}  // namespace nk
