// One billing package: PC time sold for a base price plus a price per bonus point.
#pragma once
#include <string_view>

#include "platform/core/reflect.h"

namespace nk {

struct Billing {
  static constexpr std::string_view StaticTypeName() { return "Billing"; }
  float BillingDuration = 0;         // seconds of play; also the package's key
  float BillingBonusMultiplier = 0;  // Lp per bonus point
  float BillingPrice = 0;            // Lp
  static void Reflect(TypeBuilder<Billing>& t) {
    t.Field("BillingDuration", &Billing::BillingDuration);
    t.Field("BillingBonusMultiplier", &Billing::BillingBonusMultiplier);
    t.Field("BillingPrice", &Billing::BillingPrice);
  }
};

}  // namespace nk
