// The purchase test shared by every priced catalogue record.
#include "core/shop_items.h"

namespace nk {

bool ShopItems::CheckPurchase(int& code, const PurchaseParameters& parameter) const {
  if (!parameter) {
    code = PURCHASE_NO_PARAMETER;
    return false;
  }
  // An empty list carries no money to test, and passes.
  if (!parameter->empty() && !CheckPurchasedMoney((*parameter)[0])) {
    code = PURCHASE_NO_MONEY;
    return false;
  }
  code = PURCHASE_ALLOWED;
  return true;
}

}  // namespace nk
