// Field table of the PC-part and furniture records.
#include "core/shop_item_pc.h"

namespace nk {

void ShopItemPC::Reflect(TypeBuilder<ShopItemPC>& t) {
  ReflectShopItems(t);
  t.Field("_itemNames", &ShopItemPC::_itemNames);
  // Furniture and decorations add nothing to billing, so most entries leave it out.
  t.Default("_bonus", &ShopItemPC::_bonus);
  t.Field("ItemTemplate", &ShopItemPC::ItemTemplate);
}

NK_REGISTER_ASSET(ShopItemPC)

}  // namespace nk
