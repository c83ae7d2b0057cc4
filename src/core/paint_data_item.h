// PaintDataItem: a wall paint on sale; its ItemID is the paint id walls are saved with.
#pragma once
#include "core/shop_items.h"
#include "platform/math/math.h"

namespace nk {

class PaintDataItem : public ShopItems {
  NK_ASSET(PaintDataItem)
 public:
  Color color = Color::White();

  bool IsEquipped() const override { return false; }

  static void Reflect(TypeBuilder<PaintDataItem>& t);
};

}  // namespace nk
