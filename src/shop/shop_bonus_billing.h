// ShopBonusBilling: the bonus badge of one shop slot — hidden for an item that adds nothing to
// billing, else "+Lp" and the bonus.
#pragma once
#include "platform/core/component.h"

namespace nk {

class Text;

class ShopBonusBilling : public Component {
  NK_COMPONENT(ShopBonusBilling)
 public:
  Ref<GameObject> _billingBonusParent;
  Ref<Text> _billingBonusText;

  void SetBillingBonus(float val);

  static void Reflect(TypeBuilder<ShopBonusBilling>& t);
};

}  // namespace nk
