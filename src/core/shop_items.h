// ShopItems: the catalogue record of everything with a price (PC parts, furniture, decorations,
// skills, router upgrades, paints); concrete kinds derive from it.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"

namespace nk {

// The buyer's side of a purchase check: absent, or a list whose element 0 is the buyer's money.
// Every shop passes exactly one element, so plain floats are all the list ever needs to hold.
using PurchaseParameters = std::optional<std::vector<float>>;

class ShopItems : public Asset {
 public:
  static constexpr std::string_view StaticTypeName() { return "ShopItems"; }

  // Result codes of CheckPurchase.
  static constexpr int PURCHASE_ALLOWED = 1;
  static constexpr int PURCHASE_NO_MONEY = -3;
  static constexpr int PURCHASE_NO_PARAMETER = -99;

  std::string _itemID;
  std::string _itemName;
  std::string _icon;  // sprite id of the shop slot picture
  float _price = 0;   // Lp

  // In slot order: the getters, then the operations a shop drives.
  virtual const std::string& ItemID() const { return _itemID; }
  virtual const std::string& ItemName() const { return _itemName; }
  virtual const std::string& Icon() const { return _icon; }
  virtual float Price() const { return _price; }
  virtual void UseItem() {}
  virtual void PreviewItem() {}
  virtual bool CheckPurchasedMoney(float val) const { return val >= Price(); }
  virtual bool IsEquipped() const = 0;
  // True with code 1 when the money in parameter[0] covers the price (an empty list passes);
  // false with -3 when it does not, false with -99 without a list.
  virtual bool CheckPurchase(int& code, const PurchaseParameters& parameter) const;
  virtual void OnPurchased() {}

  // The base fields for a derived record's table ("_itemID", "_itemName", "_icon", "_price").
  template <class T>
  static void ReflectShopItems(TypeBuilder<T>& t) {
    t.Default("_itemID", &ShopItems::_itemID);
    t.Default("_itemName", &ShopItems::_itemName);
    t.Field("_icon", &ShopItems::_icon);
    t.Field("_price", &ShopItems::_price);
  }
};

}  // namespace nk
