// Field table of the wall-paint records.
#include "core/paint_data_item.h"

namespace nk {

void PaintDataItem::Reflect(TypeBuilder<PaintDataItem>& t) {
  ReflectShopItems(t);
  t.Field("color", &PaintDataItem::color);
}

NK_REGISTER_ASSET(PaintDataItem)

}  // namespace nk
