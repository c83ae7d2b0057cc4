// Purchase checks of priced catalogue records, and the PC-part record read from data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "core/paint_data_item.h"
#include "core/shop_item_pc.h"
#include "platform/core/asset.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/template_registry.h"
#include "support/test_world.h"

namespace nk {
namespace {

struct PurchaseCase {
  const char* name;
  PurchaseParameters parameter;
  bool allowed;
  int code;
};
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.name; }


class CheckPurchaseTest : public ::testing::TestWithParam<PurchaseCase> {};

TEST_P(CheckPurchaseTest, GivesTheCodeForTheBuyersMoney) {
  const PurchaseCase& c = GetParam();
  ShopItemPC pc;
  pc._price = 1500;
  PaintDataItem paint;
  paint._price = 1500;
  for (const ShopItems* item : {static_cast<const ShopItems*>(&pc), static_cast<const ShopItems*>(&paint)}) {
    int code = 12345;
    EXPECT_EQ(item->CheckPurchase(code, c.parameter), c.allowed) << item->TypeName();
    EXPECT_EQ(code, c.code) << item->TypeName();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Money, CheckPurchaseTest,
    ::testing::Values(PurchaseCase{"ExactlyThePrice", std::vector<float>{1500}, true, 1},
                      PurchaseCase{"OneLpShort", std::vector<float>{1499}, false, -3},
                      PurchaseCase{"Plenty", std::vector<float>{1e9f}, true, 1},
                      PurchaseCase{"NoArray", std::nullopt, false, -99},
                      PurchaseCase{"EmptyArrayPasses", std::vector<float>{}, true, 1},
                      PurchaseCase{"OnlyElementZeroIsMoney", std::vector<float>{10, 1e9f}, false, -3},
                      PurchaseCase{"NotANumberIsNotMoney", std::vector<float>{std::numeric_limits<float>::quiet_NaN()},
                                   false, -3}),
    [](const auto& p) { return std::string(p.param.name); });

// A kind with its own price rule: the check must go through the virtual getters, not the field.
class DiscountedItem : public ShopItems {
  NK_ASSET(DiscountedItem)
 public:
  float Price() const override { return _price / 2; }
  bool IsEquipped() const override { return true; }
};

TEST(ShopItemsTest, CheckPurchaseUsesTheKindsOwnPrice) {
  DiscountedItem item;
  item._price = 1000;
  int code = 0;
  EXPECT_TRUE(item.CheckPurchase(code, std::vector<float>{500}));
  EXPECT_EQ(code, 1);
  EXPECT_FALSE(item.CheckPurchase(code, std::vector<float>{499}));
  EXPECT_EQ(code, -3);
}

class ShopItemDataTest : public test::WorldTest {
 protected:
  LoadResult Load(const std::string& assets) {
    ContentLoader c(*world);
    c.AddTemplateText(R"({"components": []})", "templates/CasingBasic.json");
    c.AddAssetsText(assets, "assets/shop/test.json");
    return c.Load();
  }
};

TEST_F(ShopItemDataTest, PcPartReadsItsFieldsAndTemplate) {
  LoadResult r = Load(R"({"assets": [
    {"type": "ShopItemPC", "id": "casing-basic", "_itemID": "casing-basic", "_itemName": "Basic case",
     "_icon": "icon-casing-basic", "_price": 750, "_itemNames": ["Basic case", "Casing biasa"],
     "_bonus": 25, "ItemTemplate": {"template": "CasingBasic"}},
    {"type": "ShopItemPC", "id": "plant", "_icon": "icon-plant", "_price": 90,
     "_itemNames": ["Plant", "Tanaman"], "ItemTemplate": {"template": "CasingBasic"}},
    {"type": "PaintDataItem", "id": "paint-mint", "_itemID": "paint-mint", "_icon": "icon-paint",
     "_price": 300, "color": "#98FFCC"}
  ]})");
  ASSERT_TRUE(r.ok()) << r.Text();
  auto& db = world->Service<AssetDatabase>();
  auto* pc = db.FindAs<ShopItemPC>("casing-basic");
  ASSERT_NE(pc, nullptr);
  EXPECT_EQ(pc->ItemID(), "casing-basic");
  EXPECT_EQ(pc->ItemName(), "Basic case");
  EXPECT_EQ(pc->Icon(), "icon-casing-basic");
  EXPECT_EQ(pc->Price(), 750.0f);
  EXPECT_EQ(pc->ItemNames(), (std::vector<std::string>{"Basic case", "Casing biasa"}));
  EXPECT_EQ(pc->Bonus(), 25.0f);
  EXPECT_EQ(pc->ItemTemplate.Get(), world->Service<TemplateRegistry>().Find("CasingBasic"));
  EXPECT_FALSE(pc->IsEquipped());

  auto* plant = db.FindAs<ShopItemPC>("plant");
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->ItemID(), "");  // the record's own id, not the asset's
  EXPECT_EQ(plant->Bonus(), 0.0f);

  auto* paint = db.FindAs<PaintDataItem>("paint-mint");
  ASSERT_NE(paint, nullptr);
  EXPECT_FLOAT_EQ(paint->color.g, 1.0f);
  EXPECT_FALSE(paint->IsEquipped());
  // Both are priced records to the shop.
  EXPECT_EQ(db.All<ShopItems>().size(), 3u);
}

TEST_F(ShopItemDataTest, PriceIconAndTemplateMustBeGiven) {
  LoadResult r = Load(R"({"assets": [
    {"type": "ShopItemPC", "id": "no-price", "_icon": "i", "_itemNames": ["a", "b"], "ItemTemplate": null}
  ]})");
  EXPECT_TRUE(r.Mentions("_price")) << r.Text();
  LoadResult r2 = Load(R"({"assets": [
    {"type": "ShopItemPC", "id": "no-template", "_icon": "i", "_price": 1, "_itemNames": ["a", "b"]}
  ]})");
  EXPECT_TRUE(r2.Mentions("ItemTemplate")) << r2.Text();
}

}  // namespace
}  // namespace nk
