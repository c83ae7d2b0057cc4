// The shipped screens as a player meets them, at every window shape the window allows and every
// UI scale the settings offer: the operator's screen (with the reward buttons and two PCs'
// rows), the shop, the pause menu, the electricity box's panel, the main menu with its delete
// confirmation and the settings panel's three pages (in both languages) keep everything on the
// screen, no button over another, no loose text over a button, no text cut off or too small to
// read; the desktop's clock shows the café's time.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>
#include <string>
#include <tuple>
#include <vector>

#include "ads/external_manager.h"
#include "building/builder_ui.h"
#include "building/object_selector.h"
#include "persistence/save_load_data_manager.h"
#include "computers/op_warnet_screen_script.h"
#include "core/day_night_manager.h"
#include "shop/on_trigger_enter_electric_box.h"
#include "shop/shop_instance.h"
#include "platform/ads/ad_service.h"
#include "platform/render/screen.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_system.h"
#include "support/cafe_world.h"
#include "console/game_boot.h"
#include "persistence/save_load_data_manager.h"
#include "platform/scene/scene_manager.h"
#include "ui/animation_open_close.h"
#include "ui/main_menu_script.h"
#include "ui/pause_menu_script.h"
#include "ui/player_options.h"
#include "ui/settings_pages.h"
#include "ui/settings_script.h"

namespace nk::test {
namespace {

class ShippedScreensTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    // A fatal failure inside BootCafe leaves only that function; the wrapper makes SetUp return
    // too, and GoogleTest then skips the test body.
    ASSERT_NO_FATAL_FAILURE(BootCafe(5));
    for (float x : {0.0f, -2.0f}) {
      Spawn("table-1", {x, 0, 5});
      Spawn("chair-1", {x, 0, 4.4f});
      Spawn("monitor-1", {x, 0.76f, 5.15f});
      Spawn("keyboard-1", {x, 0.76f, 4.85f});
      Spawn("tower-1", {x + 0.42f, 0.76f, 5.1f});
      Spawn("mouse-1", {x + 0.3f, 0.76f, 4.85f});
    }
    Frames(3);
    screen = world->FindByPath("OperatorScreen")->GetComponent<OPWarnetScreenScript>();
    ASSERT_NE(screen, nullptr);
  }

  // What is drawn of the canvas under `root`, with each button's rectangle.
  // Each with its place in the drawing order, back to front.
  struct Drawn {
    std::vector<std::pair<size_t, UIDrawItem>> texts;
    std::vector<std::tuple<std::string, Rect, size_t>> buttons;
  };
  // Only what lies under `part` when one is given (a dialog over its screen).
  Drawn DrawnUnder(GameObject* root, GameObject* part = nullptr) {
    Drawn d;
    for (const UICanvasDraw& cd : BuildUIDrawList(*world)) {
      if (cd.canvas->gameObject() != root) continue;
      for (size_t i = 0; i < cd.items.size(); ++i) {
        const UIDrawItem& item = cd.items[i];
        if (part && !item.object->transform()->IsChildOf(part->transform())) continue;
        if (item.kind == UIDrawKind::Text) d.texts.emplace_back(i, item);
        else if (item.kind == UIDrawKind::Image && item.object->GetComponent<Button>())
          d.buttons.emplace_back(item.object->name(), item.rect, i);
      }
    }
    return d;
  }
  void ExpectTidy(GameObject* root, const std::vector<std::string>& mustShow, GameObject* part = nullptr) {
    Drawn d = DrawnUnder(root, part);
    Rect window(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    auto onScreen = [&](const Rect& r) {
      return r.x >= -0.5f && r.y >= -0.5f && r.xMax() <= window.xMax() + 0.5f && r.yMax() <= window.yMax() + 0.5f;
    };
    for (const std::string& name : mustShow)
      EXPECT_TRUE(std::any_of(d.buttons.begin(), d.buttons.end(), [&](const auto& b) { return std::get<0>(b) == name; }))
          << name << " is not drawn";
    for (auto a = d.buttons.begin(); a != d.buttons.end(); ++a) {
      const Rect& r = std::get<1>(*a);
      EXPECT_TRUE(onScreen(r)) << std::get<0>(*a) << " leaves the screen";
      for (auto b = std::next(a); b != d.buttons.end(); ++b)
        EXPECT_FALSE(r.Overlaps(std::get<1>(*b))) << std::get<0>(*a) << " lies over " << std::get<0>(*b);
    }
    for (const auto& [order, t] : d.texts) {
      float needed = static_cast<float>(t.lines.size()) * t.lineHeight;
      EXPECT_TRUE(onScreen(t.rect)) << "\"" << t.text << "\" leaves the screen";
      EXPECT_LE(needed, t.rect.height + 0.5f) << "\"" << t.text << "\" is cut off";
      EXPECT_EQ(t.lines.size(), 1u) << "\"" << t.text << "\" should fit on one line";
      EXPECT_GE(t.fontSize, MIN_READABLE_PIXELS) << "\"" << t.text << "\" is too small to read";
      // A label belongs on its own button; anywhere else it must not be drawn over one (a note
      // that a button covers is hidden, as meant).
      bool onItsButton = false;
      for (Transform* up = t.object->transform()->parent(); up && !onItsButton; up = up->parent())
        onItsButton = up->gameObject()->GetComponent<Button>() != nullptr;
      if (onItsButton) continue;
      for (const auto& [name, r, under] : d.buttons)
        EXPECT_FALSE(order > under && t.rect.Overlaps(r)) << "\"" << t.text << "\" lies over " << name;
    }
  }
  // Every window shape the window may take (its minimum is 960 x 540) and every UI scale offered.
  struct Size {
    int w, h;
  };
  static std::vector<Size> Shapes() {
    return {{960, 540},   {1280, 720},  {1280, 800}, {1920, 1080}, {1024, 768},
            {2560, 1080}, {3840, 1080}, {960, 1280}, {3840, 2160}};
  }
  static std::vector<float> Scales() { return {UISystem::MIN_UI_SCALE, 1.0f, 1.5f, UISystem::MAX_UI_SCALE}; }
  // Pixels of a text's font below which it is hard to read.
  static constexpr float MIN_READABLE_PIXELS = 11.5f;

  OPWarnetScreenScript* screen = nullptr;
};

TEST_F(ShippedScreensTest, EveryScreenFitsEveryWindowShapeAtEveryUIScale) {
  world->Service<LocalAdService>().ForceReady("all", true);
  Seconds(30);  // customers sit down and propose, so the rows show Accept and Reject
  ShopInstance* shop = ShopInstance::Instance();
  ASSERT_NE(shop, nullptr);
  auto boxes = world->FindObjectsOfType<OnTriggerEnterElectricBox>();
  ASSERT_EQ(boxes.size(), 1u);
  OnTriggerEnterElectricBox* box = boxes[0];
  ObjectSelector* builder = gm->playerScript->GetComponent<ObjectSelector>();
  ASSERT_TRUE(builder && builder->builderUI);
  for (Size s : Shapes()) {
    for (float scale : Scales()) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at UI scale " + std::to_string(scale));
      Screen::SetResolution(s.w, s.h);
      Canvas::SetUIScale(scale);
      screen->SetScreenOpen(true);
      Frames(2);
      ExpectTidy(screen->gameObject(), {"OpenButton", "CloseButton", "ShopButton", "FreeMoneyButton", "FreeDekorButton",
                                        "Accept", "Reject"});
      shop->OpenShop();
      Seconds(0.5f);
      ExpectTidy(shop->gameObject(), {"CloseButton", "Tab1", "Tab12", "TabSpecial", "BuyButton"});
      shop->CloseShop();
      Seconds(0.5f);
      screen->SetScreenOpen(false);

      gm->PauseGame(true);
      Seconds(0.5f);
      ExpectTidy(gm->pauseMenu->gameObject(), {"ResumeButton", "SettingsButton", "MainMenuButton"});
      gm->PauseGame(false);
      Seconds(0.5f);

      // The build menu, in both languages (its item names are the shop's).
      for (Language lang : {Language::English, Language::Indonesia}) {
        SaveLoadDataManager::Instance()->SetLanguage(lang, false);
        builder->Toggle(true);
        Frames(2);
        ExpectTidy(builder->builderUI->gameObject(), {"CollapseButton", "BuilderItemButton"});
        builder->Toggle(false);
        Frames(1);
      }
    }
  }
  // A power cut sends the customers away, so the box's panel comes last.
  gm->SetIsMatiLampu(true);
  Frames(2);
  box->Execute();
  Frames(2);
  ASSERT_TRUE(box->IsOpen());
  for (Size s : Shapes()) {
    for (float scale : Scales()) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at UI scale " + std::to_string(scale));
      Screen::SetResolution(s.w, s.h);
      Canvas::SetUIScale(scale);
      Frames(1);
      ExpectTidy(box->WiringPanel.Get(), {});
    }
  }
  Canvas::SetUIScale(1);
}

// A window's options with values as wide as the window's own get ("No limit", "200%").
class WideOptions : public PlayerOptions {
 public:
  bool Has(std::string_view) const override { return true; }
  bool IsSwitch(std::string_view o) const override { return o != "uiScale" && o != "fieldOfView" && o != "frameCap"; }
  std::vector<std::string> Value(std::string_view o) const override {
    if (o == "frameCap") return {"No limit", "Tanpa batas"};
    if (o == "uiScale") return {"200%"};
    if (o == "fieldOfView") return {"110\u00B0"};
    return {"Off", "Mati"};
  }
  bool Change(std::string_view, int) override { return false; }
  void BindingsChanged() override {}
};

TEST_F(ShippedScreensTest, MenusAndSettingsFitEveryWindowShapeAtEveryUIScaleInBothLanguages) {
  WideOptions options;
  PlayerOptions::Install(*world, &options);
  world->Service<SceneManager>().LoadScene(MAIN_MENU_SCENE);
  Frames(2);
  auto* menu = world->FindObjectOfType<MainMenuScript>();
  ASSERT_NE(menu, nullptr);
  SettingsScript* settings = menu->settings.Get();
  ASSERT_NE(settings, nullptr);
  auto* pages = settings->GetComponent<SettingsPages>();
  ASSERT_NE(pages, nullptr);
  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  for (Language lang : {Language::Indonesia, Language::English}) {
    save->SetLanguage(lang, false);
    for (Size s : Shapes()) {
      for (float scale : Scales()) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " at UI scale " + std::to_string(scale) +
                     (lang == Language::English ? " in English" : " in Indonesian"));
        Screen::SetResolution(s.w, s.h);
        Canvas::SetUIScale(scale);
        Frames(1);
        ExpectTidy(menu->gameObject(), {"PlayButton", "SettingsButton", "DeleteButton", "ExitButton"});
        menu->OpenMenu();
        Seconds(0.4f);
        ExpectTidy(menu->gameObject(), {"ConfirmButton", "CancelButton"}, menu->_confirmationPanel[0]->gameObject());
        menu->CloseMenu();
        menu->OpenSettings();
        Seconds(0.4f);
        for (int page = 0; page < 3; ++page) {
          SCOPED_TRACE("page " + std::to_string(page));
          pages->ShowPage(page);
          Frames(1);
          ExpectTidy(settings->gameObject(), {"CloseButton", "TabGame", "TabKeys", "TabScreen"});
        }
        pages->ShowPage(0);
        settings->CloseMenu();
        Seconds(0.4f);
      }
    }
  }
  PlayerOptions::Install(*world, nullptr);
  Canvas::SetUIScale(1);
}

// Above the scale that still fits, the screens stop growing instead of leaving the screen; and
// a small scale does not shrink them below their size at the smallest designed screen.
TEST_F(ShippedScreensTest, UIScaleGrowsScreensOnlyAsFarAsTheyFit) {
  Canvas* canvas = screen->GetComponent<Canvas>();
  Screen::SetResolution(3840, 2160);
  Canvas::SetUIScale(1);
  float designed = canvas->pixelScale();
  Canvas::SetUIScale(UISystem::MIN_UI_SCALE);
  EXPECT_LT(canvas->pixelScale(), designed) << "a large screen can take a smaller UI";
  Canvas::SetUIScale(1.5f);
  EXPECT_GT(canvas->pixelScale(), designed) << "and a larger one, while it fits";
  Screen::SetResolution(1280, 720);
  Canvas::SetUIScale(1);
  designed = canvas->pixelScale();
  Canvas::SetUIScale(UISystem::MIN_UI_SCALE);
  EXPECT_FLOAT_EQ(canvas->pixelScale(), designed) << "never smaller than designed for 1280x720";
  Canvas::SetUIScale(UISystem::MAX_UI_SCALE);
  Vector2 area = canvas->canvasSize();
  EXPECT_GT(canvas->pixelScale(), designed);
  EXPECT_GE(area.x + 0.5f, canvas->minimumSize.x);
  EXPECT_NEAR(area.y, canvas->minimumSize.y, 0.5f) << "grown until the layout just fits";
  Canvas::SetUIScale(1);
}

// The café's current mode is the lit button, in its colour, never a greyed one that reads as
// switched off; the other mode's button is plain.
TEST_F(ShippedScreensTest, CurrentModesButtonIsLitNotGreyed) {
  screen->SetScreenOpen(true);
  // The colour drawn last (on top) at the middle of a button, under its label.
  auto shownColour = [&](const char* button) {
    GameObject* b = screen->transform()->Find(std::string("Panel/") + button)->gameObject();
    Color top{0, 0, 0, 0};
    Rect at;
    for (const UICanvasDraw& cd : BuildUIDrawList(*world))
      for (const UIDrawItem& it : cd.items) {
        if (it.object == b) at = it.rect;
        if (it.kind == UIDrawKind::Image && at.width > 0 && it.object->transform()->IsChildOf(b->transform()) &&
            it.rect.Contains(at.center()))
          top = it.color;
      }
    return top;
  };
  auto grey = [](const Color& c) { return std::fabs(c.r - c.g) < 0.05f && std::fabs(c.g - c.b) < 0.05f && c.r < 0.9f; };
  struct Case {
    bool open;
    const char* lit;
    const char* plain;
  };
  for (Case c : {Case{true, "OpenButton", "CloseButton"}, Case{false, "CloseButton", "OpenButton"}}) {
    SCOPED_TRACE(c.lit);
    screen->SetWarnetOpen(c.open);
    Frames(1);
    Color lit = shownColour(c.lit), plain = shownColour(c.plain);
    EXPECT_FALSE(grey(lit)) << "the current mode looks switched off";
    EXPECT_GT(std::max({lit.r, lit.g, lit.b}) - std::min({lit.r, lit.g, lit.b}), 0.3f) << "lit in a colour";
    EXPECT_GT(plain.r + plain.g + plain.b, 2.7f) << "the other mode is plain white";
  }
  screen->SetWarnetOpen(true);
}

// The special items' prices read "Lp" once, as every price does.
TEST_F(ShippedScreensTest, SpecialPricesSayLpOnce) {
  ShopInstance* shop = ShopInstance::Instance();
  screen->SetScreenOpen(true);
  shop->OpenShop();
  shop->transform()->Find("Panel/Tabs/TabSpecial")->gameObject()->GetComponent<Button>()->Press();
  Frames(2);
  int prices = 0;
  for (const UICanvasDraw& cd : BuildUIDrawList(*world)) {
    if (cd.canvas->gameObject() != shop->gameObject()) continue;
    for (const UIDrawItem& it : cd.items) {
      if (it.kind != UIDrawKind::Text || !it.object->transform()->IsChildOf(shop->transform()->Find("Panel/SpecialPage")))
        continue;
      EXPECT_NE(it.text, "Lp") << it.object->Path() << ": a currency label beside a price that has its own";
      if (it.text.rfind("Lp", 0) == 0) {
        ++prices;
        EXPECT_EQ(it.text.find("Lp", 2), std::string::npos) << it.text;
      }
    }
  }
  EXPECT_EQ(prices, 3);
}

TEST_F(ShippedScreensTest, DesktopClockFollowsTheCafesTime) {
  Transform* node = screen->transform()->Find("Panel/Taskbar/Clock");
  ASSERT_NE(node, nullptr);
  Text* clock = node->gameObject()->GetComponent<Text>();
  ASSERT_NE(clock, nullptr);
  DayNightManager* day = gm->dayNightManager.Get();
  day->timeOfDay = 15.5f;
  screen->SetScreenOpen(true);
  // No frame runs between opening and this check, so opening must itself write the time: 15.5
  // hours is 15:30.
  EXPECT_EQ(clock->text, "15:30") << "right when the screen opens";
  day->timeOfDay = 23.99f;
  Frames(1);
  // Only the hour is compared, because the frame may move the clock on from 23.99, which is
  // already 59 minutes past.
  EXPECT_EQ(clock->text.substr(0, 3), "23:");
  day->timeOfDay = 0.25f;
  Frames(1);
  EXPECT_EQ(clock->text, "00:15");
}

}  // namespace
}  // namespace nk::test
