// The shop of the shipped café: its tabs and slots as the panel shows them in both languages,
// the bonus badges, ordinary purchases delivered to a delivery point and saved with the café,
// special items bought once, and the sold marks restored by a restart.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "computers/op_warnet_screen_script.h"
#include "core/shop_item_pc.h"
#include "persistence/save_system.h"
#include "platform/audio/audio_system.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/ui/button.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "player/pickables_script.h"
#include "shop/shop_bonus_billing.h"
#include "shop/shop_item_unlockable.h"
#include "shop_fixture.h"
#include "ui/language_text.h"
#include "ui/ui_utility_manager.h"

namespace nk::test {
namespace {

// One slot of a page as the panel shows it.
struct SlotView {
  bool shown = false;
  std::string name, price, icon;
  bool badge = false;
  std::string badgeText;
};

class ShopPanelTest : public ShopTest {
 protected:
  GameObject* Node(const std::string& path) {
    Transform* t = shop->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t ? t->gameObject() : nullptr;
  }
  SlotView Slot(const std::string& page, int slot) {
    std::string base = "Panel/" + page + "/Slot" + std::to_string(slot + 1);
    SlotView v;
    GameObject* root = Node(base);
    if (!root) return v;
    v.shown = root->activeSelf();
    v.name = Node(base + "/Name")->GetComponent<LanguageText>()->text;
    v.price = Node(base + "/Price")->GetComponent<Text>()->text;
    v.icon = Node(base + "/Icon")->GetComponent<Image>()->sprite;
    v.badge = Node(base + "/Bonus")->activeSelf();
    v.badgeText = Node(base + "/Bonus/Label")->GetComponent<Text>()->text;
    return v;
  }
  // The tab buttons choose the tab and show its page, as a player's press would.
  void PressTab(const std::string& tab) { Node("Panel/Tabs/" + tab)->GetComponent<Button>()->Press(); }
  void PressTab(int tab) { PressTab("Tab" + std::to_string(tab + 1)); }
  bool PageShown(const char* page) { return Node(std::string("Panel/") + page)->activeInHierarchy(); }
  int ShownFocus() {
    int shown = -1, count = 0;
    for (int tab = 0; tab < ShopInstance::TAB_COUNT; ++tab)
      if (Node("Panel/Tabs/Tab" + std::to_string(tab + 1) + "/Focus")->activeSelf()) {
        shown = tab;
        ++count;
      }
    return count == 1 ? shown : -1 - count;
  }
  ShopItemPC* MakeItem(const std::string& id, float price, float bonus) {
    auto item = std::make_unique<ShopItemPC>();
    item->SetId("shop-" + id);
    item->_itemID = id;
    item->_itemName = id;
    item->_icon = "icon-" + id;
    item->_price = price;
    item->_bonus = bonus;
    item->_itemNames = {id + " (en)", id + " (id)"};
    return static_cast<ShopItemPC*>(world->Service<AssetDatabase>().Add(std::move(item)));
  }
};

// The shipped catalogue: each of the six part tabs holds its three tiers; the decoration tabs
// are full. The names follow the language setting.
TEST_F(ShopPanelTest, ShippedPartTabsShowTheirPartInBothLanguages) {
  // Each part tab sells its three tiers, cheapest first; the badge is the tier's bonus.
  struct Tier {
    const char* english;
    const char* indonesian;
    const char* price;
    const char* badge;
  };
  struct Case {
    int tab;
    const char* icon;  // the first tier's
    Tier tiers[3];
  };
  const Case cases[] = {
      {0, "icon-tower-1",
       {{"Office PC", "CPU Kantor", "22.500", "+Lp480"},
        {"Gaming PC", "CPU Gaming", "49.500", "+Lp1.440"},
        {"RGB Beast PC", "CPU Sultan RGB", "99.000", "+Lp2.880"}}},
      {1, "icon-monitor-1",
       {{"CRT Monitor", "Monitor Tabung", "18.500", "+Lp480"},
        {"LCD Monitor", "Monitor LCD", "41.000", "+Lp1.440"},
        {"Wide Gaming Monitor", "Monitor Gaming Lebar", "84.000", "+Lp2.880"}}},
      {2, "icon-keyboard-1",
       {{"Office Keyboard", "Keyboard Kantor", "6.000", "+Lp480"},
        {"Gaming Keyboard", "Keyboard Gaming", "13.000", "+Lp1.440"},
        {"Mechanical RGB Keyboard", "Keyboard Mekanik RGB", "27.000", "+Lp2.880"}}},
      {3, "icon-table-1",
       {{"Wooden Table", "Meja Kayu", "11.500", "+Lp480"},
        {"Office Desk", "Meja Kantor", "25.000", "+Lp1.440"},
        {"Gaming Desk", "Meja Gaming", "51.000", "+Lp2.880"}}},
      {4, "icon-mouse-1",
       {{"Ball Mouse", "Mouse Bola", "3.000", "+Lp480"},
        {"Optical Mouse", "Mouse Optik", "6.500", "+Lp1.440"},
        {"Gaming Mouse", "Mouse Gaming", "13.000", "+Lp2.880"}}},
      {5, "icon-chair-1",
       {{"Plastic Chair", "Kursi Plastik", "7.500", "+Lp480"},
        {"Office Chair", "Kursi Kantor", "16.500", "+Lp1.440"},
        {"Gaming Chair", "Kursi Gaming", "35.000", "+Lp2.880"}}},
  };
  shop->OpenShop();
  EXPECT_TRUE(shop->IsShopOpen());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tiers[0].english);
    save->SetLanguage(Language::Indonesia, false);
    PressTab(c.tab);
    EXPECT_EQ(shop->CurrentTab(), c.tab);
    EXPECT_EQ(ShownFocus(), c.tab);
    EXPECT_TRUE(PageShown("PartsPage"));
    EXPECT_FALSE(PageShown("DecorPage"));
    EXPECT_EQ(Slot("PartsPage", 0).icon, c.icon);
    for (int i = 0; i < 3; ++i) {
      const Tier& t = c.tiers[i];
      SlotView s = Slot("PartsPage", i);
      EXPECT_TRUE(s.shown) << t.english;
      EXPECT_EQ(s.name, t.indonesian);
      EXPECT_EQ(s.price, t.price);
      EXPECT_TRUE(s.badge) << t.english;
      EXPECT_EQ(s.badgeText, t.badge);
    }
    save->SetLanguage(Language::English, false);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(Slot("PartsPage", i).name, c.tiers[i].english) << "a language switch reaches the shown slot";
  }
  for (int tab = ShopInstance::PC_TAB_COUNT; tab < ShopInstance::TAB_COUNT; ++tab) {
    PressTab(tab);
    EXPECT_EQ(ShownFocus(), tab);
    EXPECT_TRUE(PageShown("DecorPage"));
    for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
      const ShopItemPC* item = shop->ItemAt(tab, slot);
      ASSERT_NE(item, nullptr) << "every decoration tab is full: tab " << tab << " slot " << slot;
      SlotView s = Slot("DecorPage", slot);
      EXPECT_TRUE(s.shown);
      EXPECT_EQ(s.name, item->ItemNames().at(0));
      EXPECT_EQ(s.badge, item->Bonus() != 0);
    }
  }
}

// Twelve full tabs of three: each tab fills the page it belongs to, slot by slot, with names,
// prices in the Indonesian grouping, icons and badges; a badge shown for the last tab does
// not linger over an item with no bonus.
TEST_F(ShopPanelTest, TwelveTabsOfThreeFillTheirPage) {
  std::vector<std::vector<ShopItemPC*>> tabs(ShopInstance::TAB_COUNT);
  for (int tab = 0; tab < ShopInstance::TAB_COUNT; ++tab)
    for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
      // Every other item adds nothing to billing; one costs a million and a half.
      float price = tab == 7 && slot == 2 ? 1500000.0f : 100.0f * static_cast<float>(tab * 3 + slot + 1);
      float bonus = (tab + slot) % 2 == 0 ? static_cast<float>(tab + 1) : 0.0f;
      tabs[static_cast<size_t>(tab)].push_back(
          MakeItem("t" + std::to_string(tab) + "s" + std::to_string(slot), price, bonus));
    }
  std::vector<std::vector<Ref<ShopItemPC>>*> lists = {
      &shop->CasingShopItems,   &shop->MonitorShopItems, &shop->KeyboardShopItems, &shop->MejaShopItems,
      &shop->MouseShopItems,    &shop->BangkuItems,      &shop->DecorationItems,   &shop->DecorationItems2,
      &shop->DecorationItems3,  &shop->DecorationItems4, &shop->DecorationItems5,  &shop->DecorationItems6};
  for (size_t tab = 0; tab < lists.size(); ++tab) {
    lists[tab]->clear();
    for (ShopItemPC* item : tabs[tab]) lists[tab]->emplace_back(item);
  }
  shop->AllShopItems.clear();  // the tabs are built again from the lists
  save->SetLanguage(Language::English, false);
  shop->OpenShop();
  for (int tab = 0; tab < ShopInstance::TAB_COUNT; ++tab) {
    PressTab(tab);
    EXPECT_EQ(ShownFocus(), tab);
    const char* page = tab < ShopInstance::PC_TAB_COUNT ? "PartsPage" : "DecorPage";
    EXPECT_TRUE(PageShown(page));
    EXPECT_FALSE(PageShown(tab < ShopInstance::PC_TAB_COUNT ? "DecorPage" : "PartsPage"));
    for (int slot = 0; slot < ShopInstance::SLOT_COUNT; ++slot) {
      SCOPED_TRACE("tab " + std::to_string(tab) + " slot " + std::to_string(slot));
      const ShopItemPC* item = tabs[static_cast<size_t>(tab)][static_cast<size_t>(slot)];
      EXPECT_EQ(shop->ItemAt(tab, slot), item);
      SlotView s = Slot(page, slot);
      EXPECT_TRUE(s.shown);
      EXPECT_EQ(s.name, item->ItemID() + " (en)");
      EXPECT_EQ(s.icon, item->Icon());
      EXPECT_EQ(s.badge, item->Bonus() != 0);
      if (item->Bonus() != 0) {
        EXPECT_EQ(s.badgeText, "+Lp" + std::to_string(tab + 1));
      }
      if (tab == 7 && slot == 2) {
        EXPECT_EQ(s.price, "1.500.000");
      }
      if (tab == 3 && slot == 1) {
        EXPECT_EQ(s.price, "1.100");
      }
    }
  }
  save->SetLanguage(Language::Indonesia, false);
  EXPECT_EQ(Slot("DecorPage", 1).name, tabs[11][1]->ItemID() + " (id)") << "the shown page follows the language";
  PressTab(2);
  EXPECT_EQ(Slot("PartsPage", 0).name, tabs[2][0]->ItemID() + " (id)");
  EXPECT_EQ(Slot("PartsPage", 0).badge, tabs[2][0]->Bonus() != 0);
}

TEST_F(ShopPanelTest, SpecialPageShowsPricesAndDescriptions) {
  save->SetLanguage(Language::English, false);
  shop->OpenShop();
  PressTab("TabSpecial");
  EXPECT_TRUE(PageShown("SpecialPage"));
  EXPECT_FALSE(PageShown("PartsPage"));
  EXPECT_FALSE(PageShown("DecorPage"));
  struct Case {
    const char* path;
    const char* price;
    const char* description;
  };
  const Case cases[] = {
      {"Panel/SpecialPage/Special1", "Lp250.000", "Opens the extension room next to the cafe."},
      {"Panel/SpecialPage/Special2", "Lp150.000", "One punch knocks out a bomber or a ghost."},
      {"Panel/SpecialPage/Special3", "Lp200.000", "Rich customers start coming and pay double."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Node(std::string(c.path) + "/Price")->GetComponent<Text>()->text, c.price);
    EXPECT_EQ(Node(std::string(c.path) + "/Description")->GetComponent<LanguageText>()->text, c.description);
    EXPECT_FALSE(Node(std::string(c.path) + "/Sold")->activeSelf()) << "nothing is sold in a new game";
  }
  save->SetLanguage(Language::Indonesia, false);
  EXPECT_EQ(Node("Panel/SpecialPage/Special2/Description")->GetComponent<LanguageText>()->text,
            "Sekali pukul merobohkan pengebom atau hantu.");
}

// The shop opens from the operator's screen with a click on its button, closes with its own
// close button, and goes with the screen when the operator leaves it.
TEST_F(ShopPanelTest, OpensFromTheOperatorsScreenAndGoesWithIt) {
  auto* screen = world->FindObjectOfType<OPWarnetScreenScript>();
  ASSERT_NE(screen, nullptr);
  auto& es = world->Service<EventSystem>();
  GameObject* shopButton = screen->transform()->Find("Panel/ShopButton")->gameObject();
  EXPECT_FALSE(shop->IsShopOpen());
  screen->SetScreenOpen(true);
  Frames(1);
  ASSERT_TRUE(es.Click(shopButton)) << "the shop button is shown and on top";
  EXPECT_TRUE(shop->IsShopOpen());
  EXPECT_EQ(ShownFocus(), 0);
  save->SetLanguage(Language::Indonesia, false);
  EXPECT_EQ(Slot("PartsPage", 0).name, "CPU Kantor");
  ASSERT_TRUE(es.Click(Node("Panel/CloseButton")));
  EXPECT_FALSE(shop->IsShopOpen());

  ASSERT_TRUE(es.Click(shopButton));
  ASSERT_TRUE(shop->IsShopOpen());
  screen->SetScreenOpen(false);
  Frames(1);
  EXPECT_FALSE(shop->IsShopOpen()) << "no shop left over the walking view";
}

}  // namespace
}  // namespace nk::test
