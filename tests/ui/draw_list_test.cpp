// What the desktop app draws: canvases back to front, elements in draw order with final
// colours, clipping and laid-out text; and a menu written as scene data that loads, draws,
// clicks and navigates through the field tables.
#include <gtest/gtest.h>

#include "platform/scene/scene_loader.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw_list.h"
#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

class DrawListTest : public UITest {
 protected:
  static std::vector<std::string> Names(const UICanvasDraw& c) {
    std::vector<std::string> out;
    for (const auto& it : c.items) out.push_back(it.object->name());
    return out;
  }
};

TEST_F(DrawListTest, CanvasesBackToFrontElementsInDrawOrder) {
  Canvas* top = MakeCanvas("Popup", 5);
  Canvas* hud = MakeCanvas("Hud", 0);
  Canvas* sign = MakeCanvas("Sign", 50);
  sign->renderMode = RenderMode::WorldSpace;
  PlaceImage("Board", sign, {0, 0, 50, 50});
  Image* shade = PlaceImage("Shade", top, {0, 0, 1280, 720});
  shade->color = {0, 0, 0, 0.5f};
  Image* money = PlaceImage("Money", hud, {10, 650, 200, 60});
  money->sprite = "coin";
  Text* amount = Place("Amount", money, {60, 10, 130, 40})->gameObject()->AddComponent<Text>();
  amount->text = "Lp2.500.000";
  amount->fontSize = 20;
  PlaceImage("Hidden", hud, {0, 0, 10, 10})->color.a = 0;
  PlaceImage("Empty", hud, {0, 0, 0, 10});

  auto list = BuildUIDrawList(*world);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].canvas, sign);  // the world first, then overlays by sorting order
  EXPECT_FALSE(list[0].overlay);
  EXPECT_EQ(list[1].canvas, hud);
  EXPECT_EQ(list[2].canvas, top);
  EXPECT_EQ(Names(list[1]), (std::vector<std::string>{"Money", "Amount"}));
  const UIDrawItem& coin = list[1].items[0];
  EXPECT_EQ(coin.kind, UIDrawKind::Image);
  EXPECT_EQ(coin.sprite, "coin");
  ExpectRect(coin.rect, {10, 650, 200, 60});
  const UIDrawItem& label = list[1].items[1];
  EXPECT_EQ(label.kind, UIDrawKind::Text);
  EXPECT_EQ(label.lines, (std::vector<std::string>{"Lp2.500.000"}));
  EXPECT_FLOAT_EQ(label.fontSize, 20);
  EXPECT_NEAR(list[2].items[0].color.a, 0.5f, 1e-6f);

  // At twice the UI scale the same layout covers twice the pixels, text included.
  Canvas::SetUIScale(2);
  list = BuildUIDrawList(*world);
  ExpectRect(list[1].items[0].rect, {20, 1300, 400, 120});
  EXPECT_FLOAT_EQ(list[1].items[1].fontSize, 40);
}

TEST_F(DrawListTest, NestedCanvasesWithTheirOwnSortingDrawAndHitAtTheirOrder) {
  Canvas* shop = MakeCanvas("Shop", 0);
  RectTransform* panel = Place("Panel", shop, {0, 0, 600, 400});
  RectTransform* tipRoot = Place("Tip", panel, {100, 100, 200, 100});
  auto* tip = tipRoot->gameObject()->AddComponent<Canvas>();
  tip->overrideSorting = true;
  tip->sortingOrder = 10;
  Image* bubble = PlaceImage("Bubble", tip, {0, 0, 200, 100});
  Canvas* hud = MakeCanvas("Hud", 5);
  Image* bar = PlaceImage("Bar", hud, {0, 0, 1280, 150});

  // The bubble lives in the shop's geometry but sorts above the HUD.
  ExpectRect(bubble->rectTransform()->screenRect(), {100, 100, 200, 100});
  EXPECT_EQ(events().RaycastTop({150, 120}), bubble->gameObject());
  auto list = BuildUIDrawList(*world);
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[1].canvas, hud);
  EXPECT_EQ(list[2].canvas, tip);
  EXPECT_EQ(Names(list[2]), (std::vector<std::string>{"Bubble"}));

  tip->overrideSorting = false;
  EXPECT_EQ(events().RaycastTop({150, 120}), bar->gameObject());
  EXPECT_EQ(BuildUIDrawList(*world).size(), 2u);
}

TEST_F(DrawListTest, MasksClipTheirChildren) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* view = Place("View", canvas, {100, 100, 200, 100});
  view->gameObject()->AddComponent<RectMask2D>();
  PlaceImage("Inside", view, {10, 10, 50, 50});
  PlaceImage("Across", view, {150, 10, 100, 50});
  Image* outside = PlaceImage("Outside", view, {0, 300, 50, 50});
  auto list = BuildUIDrawList(*world);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Names(list[0]), (std::vector<std::string>{"Inside", "Across"}));
  EXPECT_TRUE(list[0].items[1].clipped);
  ExpectRect(list[0].items[1].clip, {100, 100, 200, 100});
  // What a mask hides takes no pointer either.
  EXPECT_EQ(events().RaycastTop({120, 420}), nullptr);
  EXPECT_FALSE(events().Click(outside->gameObject()));
  const std::string text = DescribeUI(*world);
  EXPECT_NE(text.find("Image Canvas/View/Across [250,110 100x50]"), std::string::npos) << text;
}

const char* MENU = R"json({"objects": [
  {"name": "Menu", "components": [
    {"type": "RectTransform"},
    {"type": "Canvas", "sortingOrder": 2, "scaleMode": "ScaleWithScreenSize", "referenceResolution": [1280, 720]},
    {"type": "ClickProbe"}],
   "children": [
    {"name": "Panel", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "CanvasGroup", "alpha": 0.5},
      {"type": "Image", "color": "#202020FF", "sprite": "panel"},
      {"type": "VerticalLayoutGroup", "spacing": 10, "padding": {"top": 20}, "childAlignment": "UpperCenter"}],
     "children": [
      {"name": "Title", "components": [
        {"type": "RectTransform", "sizeDelta": [400, 60]},
        {"type": "Text", "text": "Pengaturan", "fontSize": 32, "alignment": "MiddleCenter", "color": "#FFFFFFFF"}]},
      {"name": "Play", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 60]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": {"ref": "Menu"}, "method": "ClickProbe.Count"}],
         "colors": {"pressedColor": "#FF0000FF"}, "navigation": {"mode": "Vertical"}}]},
      {"name": "Sens", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 30]},
        {"type": "Image"},
        {"type": "Slider", "minValue": 1, "maxValue": 10, "wholeNumbers": true, "value": 40,
         "fillRect": {"ref": "Menu/Panel/Sens/Fill"},
         "onValueChanged": [{"target": {"ref": "Menu"}, "method": "ClickProbe.Add", "dynamic": true}]}],
       "children": [
        {"name": "Fill", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
          {"type": "Image", "color": "#00FF00FF"}]}]},
      {"name": "Music", "components": [
        {"type": "RectTransform", "sizeDelta": [40, 40]},
        {"type": "Image"},
        {"type": "Toggle", "isOn": false, "graphic": {"ref": "Menu/Panel/Music/Check"}}],
       "children": [{"name": "Check", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Slots", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "GridLayoutGroup", "cellSize": [50, 50], "spacing": [5, 5], "constraint": "FixedColumnCount",
         "constraintCount": 3, "startCorner": "UpperLeft"},
        {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"},
        {"type": "LayoutElement", "ignoreLayout": false}]},
      {"name": "List", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]},
        {"type": "RectMask2D"},
        {"type": "ScrollRect", "content": {"ref": "Menu/Panel/List/Content"}, "horizontal": false,
         "movementType": "Clamped"}],
       "children": [{"name": "Content", "components": [
         {"type": "RectTransform"}, {"type": "HorizontalLayoutGroup", "spacing": 4}]}]}]}]}
]})json";

TEST_F(DrawListTest, AMenuFromSceneDataDrawsClicksAndNavigates) {
  LoadResult r = SceneLoader::LoadText(*world, MENU, "scenes/Menu.json");
  ASSERT_TRUE(r.ok()) << r.Text();
  Frames(1);
  auto* probe = world->FindByPath("Menu")->GetComponent<ClickProbe>();
  auto* slider = world->FindByPath("Menu/Panel/Sens")->GetComponent<Slider>();
  auto* toggle = world->FindByPath("Menu/Panel/Music")->GetComponent<Toggle>();
  GameObject* play = world->FindByPath("Menu/Panel/Play");
  EXPECT_FLOAT_EQ(slider->value(), 10);  // the data's 40, held to the range without a report
  EXPECT_FLOAT_EQ(probe->total, 0);
  EXPECT_FALSE(toggle->isOn);

  auto list = BuildUIDrawList(*world);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(Names(list[0]), (std::vector<std::string>{"Panel", "Title", "Play", "Sens", "Fill", "Music"}));
  EXPECT_NEAR(list[0].items[0].color.a, 0.5f, 1e-6f);
  EXPECT_NEAR(list[0].items[0].color.r, 0x20 / 255.0f, 1e-6f);
  // Stacked from the top, centred: the title first.
  ExpectRect(list[0].items[1].rect, {440, 640, 400, 60});

  EXPECT_TRUE(events().Click(play));
  EXPECT_EQ(probe->clicks, 1);
  events().SetSelectedGameObject(play);
  // The toggle's check mark (100 x 100 by default, invisible while off) covers the slider's
  // centre; the slider is still reachable through the rest of it.
  events().Navigate(MoveDirection::Down);
  EXPECT_EQ(events().currentSelectedGameObject(), slider->gameObject());
  events().Navigate(MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider->value(), 9);
  EXPECT_FLOAT_EQ(probe->total, 9);
  events().Navigate(MoveDirection::Down);
  events().Submit();
  EXPECT_TRUE(toggle->isOn);
}

}  // namespace
}  // namespace nk::test
