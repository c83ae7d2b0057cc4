// ShopItemPC: a computer part, piece of furniture or decoration on sale, with its names in both
// languages, the billing bonus it adds to a computer set and the template of the real object.
#pragma once
#include <string>
#include <vector>

#include "core/shop_items.h"
#include "platform/core/game_object.h"

namespace nk {

class ShopItemPC : public ShopItems {
  NK_ASSET(ShopItemPC)
 public:
  std::vector<std::string> _itemNames;  // [0] English, [1] Indonesian
  float _bonus = 0;                     // Lp added to a set's billing bonus
  Ref<GameObject> ItemTemplate;         // {"template": ...}: what the shop drops at a delivery point

  bool IsEquipped() const override { return false; }
  virtual const std::vector<std::string>& ItemNames() const { return _itemNames; }
  virtual float Bonus() const { return _bonus; }

  static void Reflect(TypeBuilder<ShopItemPC>& t);
};

}  // namespace nk
