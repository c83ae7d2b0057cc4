// The pad in the shipped café's menus, as the window routes it to the UI: B goes back (closes
// the shop, resumes from the pause menu, the menu first when both are up), and the D-pad's moves
// through the shop show where the focus is.
#include <string>

#include "computers/op_warnet_screen_script.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_draw_list.h"
#include "shop/shop_instance.h"
#include "support/cafe_world.h"
#include "ui/pause_menu_script.h"

namespace nk::test {
namespace {

class PadMenusTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(3));
    screen = world->FindByPath("OperatorScreen")->GetComponent<OPWarnetScreenScript>();
    shop = ShopInstance::Instance();
    ASSERT_TRUE(screen && shop);
    screen->SetScreenOpen(true);
    shop->OpenShop();
    Seconds(0.5f);
    ASSERT_TRUE(shop->IsShopOpen());
  }
  EventSystem& events() { return world->Service<EventSystem>(); }
  // The focus frame's control, or "" when none is drawn.
  std::string Framed() {
    for (const UICanvasDraw& cd : BuildUIDrawList(*world))
      for (const UIDrawItem& it : cd.items)
        if (it.kind == UIDrawKind::Focus) return it.object->name();
    return "";
  }
  OPWarnetScreenScript* screen = nullptr;
  ShopInstance* shop = nullptr;
};

TEST_F(PadMenusTest, BGoesBackFromTheTopmostMenu) {
  gm->PauseGame(true);
  Seconds(0.5f);
  events().Cancel();
  Seconds(0.5f);
  EXPECT_FALSE(gm->IsPaused()) << "B resumes";
  EXPECT_TRUE(shop->IsShopOpen()) << "the shop beneath stays for the next B";
  events().Cancel();
  Seconds(0.5f);
  EXPECT_FALSE(shop->IsShopOpen());
  EXPECT_TRUE(screen->IsScreenOpen()) << "back at the operator's screen";
}

TEST_F(PadMenusTest, DpadMovesAFramedFocusThroughTheShop) {
  EXPECT_EQ(Framed(), "");
  ASSERT_TRUE(events().Navigate(MoveDirection::Down));
  std::string first = Framed();
  EXPECT_NE(first, "");
  GameObject* sel = events().currentSelectedGameObject();
  ASSERT_NE(sel, nullptr);
  EXPECT_TRUE(sel->transform()->IsChildOf(shop->transform())) << "the focus starts in the shop, the topmost screen";
  events().Navigate(MoveDirection::Down);
  EXPECT_NE(Framed(), "");
  EXPECT_NE(Framed(), first);
}

}  // namespace
}  // namespace nk::test
