// Gamepad and keyboard navigation: neighbours by direction, the first selection, controls
// that cannot be pressed are skipped, submit and cancel, sliders, explicit links, and lists
// that scroll to the selection.
#include <gtest/gtest.h>

#include "platform/ui/cancel_button.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/stack_layout_group.h"
#include "platform/ui/ui_draw_list.h"
#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

class NavigationTest : public UITest {
 protected:
  // A 3 x 3 grid of buttons "B<row><column>", row 0 at the top.
  void MakeGrid(Component* parent) {
    RectTransform* panel = Place("Grid", parent, {100, 100, 400, 300});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {20, 20};
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) PlaceButton("B" + std::to_string(r) + std::to_string(c), panel, {0, 0, 10, 10});
  }
  GameObject* Named(const std::string& name) { return world->FindByName(name); }
  std::string Selected() {
    GameObject* s = events().currentSelectedGameObject();
    return s ? s->name() : "";
  }
};

TEST_F(NavigationTest, MovesToTheNeighbourInTheDirection) {
  MakeGrid(MakeCanvas("Canvas"));
  struct Case {
    const char* from;
    MoveDirection dir;
    const char* to;  // "" when there is none: the selection stays
  };
  const Case cases[] = {
      {"B11", MoveDirection::Up, "B01"},   {"B11", MoveDirection::Down, "B21"}, {"B11", MoveDirection::Left, "B10"},
      {"B11", MoveDirection::Right, "B12"}, {"B10", MoveDirection::Up, "B00"},  {"B22", MoveDirection::Left, "B21"},
      {"B00", MoveDirection::Left, ""},     {"B00", MoveDirection::Up, ""},     {"B22", MoveDirection::Down, ""},
  };
  for (const auto& c : cases) {
    events().SetSelectedGameObject(Named(c.from));
    bool moved = events().Navigate(c.dir);
    std::string expect = *c.to ? c.to : c.from;
    EXPECT_EQ(Selected(), expect) << c.from << " " << EnumInfoOf<MoveDirection>().NameOf(static_cast<int>(c.dir));
    EXPECT_EQ(moved, *c.to != 0) << c.from;
  }
  EXPECT_EQ(Named("B22")->GetComponent<Button>()->currentSelectionState(), SelectionState::Selected);
}

TEST_F(NavigationTest, StartsAtTheTopLeftOfTheTopmostCanvasOrTheChosenFirst) {
  MakeGrid(MakeCanvas("Canvas"));
  EXPECT_TRUE(events().Navigate(MoveDirection::Down));
  EXPECT_EQ(Selected(), "B00");

  events().SetSelectedGameObject(nullptr);
  events().firstSelectedGameObject = Named("B21");
  events().Navigate(MoveDirection::Right);
  EXPECT_EQ(Selected(), "B21");

  // A pop-up on a higher canvas takes the gamepad, and what it covers is out of reach.
  Canvas* popup = MakeCanvas("Popup", 10);
  PlaceImage("Shade", popup, {0, 0, 1280, 720});
  PlaceButton("Ok", popup, {800, 100, 100, 50});
  events().Navigate(MoveDirection::Left);
  EXPECT_EQ(Selected(), "Ok");
  EXPECT_FALSE(events().Navigate(MoveDirection::Left));
  EXPECT_EQ(Selected(), "Ok");
}

TEST_F(NavigationTest, SkipsControlsThatCannotBePressed) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* a = PlaceButton("A", canvas, {100, 100, 100, 50});
  Button* b = PlaceButton("B", canvas, {250, 100, 100, 50});
  PlaceButton("C", canvas, {400, 100, 100, 50});
  b->interactable = false;
  a->Select();
  events().Navigate(MoveDirection::Right);
  EXPECT_EQ(Selected(), "C");

  a->Select();
  b->interactable = true;
  b->navigation.mode = NavigationMode::None;
  events().Navigate(MoveDirection::Right);
  EXPECT_EQ(Selected(), "C");

  // C under a panel of a higher canvas cannot be reached.
  a->Select();
  Canvas* over = MakeCanvas("Over", 3);
  PlaceImage("Sheet", over, {380, 80, 200, 100});
  EXPECT_FALSE(events().Navigate(MoveDirection::Right));
  EXPECT_EQ(Selected(), "A");
}

TEST_F(NavigationTest, SubmitPressesTheSelectionAndCancelFallsBackToTheEvent) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* ok = PlaceButton("Ok", canvas, {100, 100, 100, 50});
  int presses = 0, cancels = 0;
  ok->onClick.AddListener([&] { ++presses; });
  Subscription sub(events().onCancel, [&] { ++cancels; });

  EXPECT_FALSE(events().Submit());
  ok->Select();
  EXPECT_TRUE(events().Submit());
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(events().Cancel());
  EXPECT_EQ(cancels, 1);
  // Covered by a menu since it was selected, it cannot be pressed from beneath.
  Canvas* menu = MakeCanvas("Menu", 10);
  PlaceImage("Shade", menu, {0, 0, 1280, 720});
  EXPECT_FALSE(events().Submit());
  EXPECT_EQ(presses, 1);
  menu->gameObject()->SetActive(false);

  // The pointer selects what it presses and clears the selection on empty space.
  events().SetSelectedGameObject(nullptr);
  events().Click({150, 125});
  EXPECT_EQ(Selected(), "Ok");
  events().Click({900, 600});
  EXPECT_EQ(Selected(), "");
}

// Cancel with nothing to take it presses the way back of the topmost screen: a menu over a shop
// closes first, the shop's own close is out of reach beneath it, and a hidden or switched-off
// way back is skipped.
TEST_F(NavigationTest, CancelPressesTheTopmostScreensWayBack) {
  Canvas* shop = MakeCanvas("Shop", 20);
  PlaceImage("ShopPanel", shop, {100, 100, 1000, 500});
  Button* close = PlaceButton("Close", shop, {1000, 520, 60, 60});
  Add<CancelButton>(close);
  Button* buy = PlaceButton("Buy", shop, {200, 200, 100, 50});
  Canvas* menu = MakeCanvas("Menu", 40);
  PlaceImage("Shade", menu, {0, 0, 1280, 720});
  Button* resume = PlaceButton("Resume", menu, {500, 300, 200, 60});
  Add<CancelButton>(resume);
  int closes = 0, resumes = 0, cancels = 0;
  close->onClick.AddListener([&] { ++closes; });
  resume->onClick.AddListener([&] { ++resumes; });
  buy->onClick.AddListener([] { FAIL() << "Cancel pressed the shop's buy button"; });
  Subscription sub(events().onCancel, [&] { ++cancels; });

  EXPECT_TRUE(events().Cancel());
  EXPECT_EQ(resumes, 1);
  EXPECT_EQ(closes, 0) << "the shop lies beneath the menu";
  menu->gameObject()->SetActive(false);
  EXPECT_TRUE(events().Cancel());
  EXPECT_EQ(closes, 1);
  close->SetInteractable(false);
  EXPECT_FALSE(events().Cancel());
  EXPECT_EQ(cancels, 1) << "with no way back the event is raised as before";
  EXPECT_EQ(closes, 1);
}

// Where navigation put the selection is framed in the draw list, over its canvas; the mouse
// taken up again (a move or a click) hides the frame.
TEST_F(NavigationTest, NavigationShowsAFocusFrameUntilThePointerIsUsed) {
  MakeGrid(MakeCanvas("Canvas"));
  auto frames = [&] {
    std::vector<std::pair<std::string, Rect>> out;
    for (const UICanvasDraw& cd : BuildUIDrawList(*world))
      for (const UIDrawItem& it : cd.items)
        if (it.kind == UIDrawKind::Focus) out.emplace_back(it.object->name(), it.rect);
    return out;
  };
  events().PointerMove({5, 5});
  EXPECT_TRUE(frames().empty());
  events().Navigate(MoveDirection::Down);
  events().Navigate(MoveDirection::Right);
  auto shown = frames();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, "B01");
  Rect button;
  for (const UICanvasDraw& cd : BuildUIDrawList(*world))
    for (const UIDrawItem& it : cd.items)
      if (it.kind == UIDrawKind::Image && it.object->name() == "B01") button = it.rect;
  ExpectRect(shown[0].second, button);
  EXPECT_EQ(BuildUIDrawList(*world)[0].items.back().kind, UIDrawKind::Focus) << "drawn last, over its canvas";

  events().PointerMove({300, 300});
  EXPECT_TRUE(frames().empty());
  events().Navigate(MoveDirection::Down);
  EXPECT_EQ(frames().size(), 1u);
  events().Click(Named("B22"));
  EXPECT_EQ(Selected(), "B22");
  EXPECT_TRUE(frames().empty()) << "a click selects without a frame";
}

TEST_F(NavigationTest, SlidersTakeMovesAlongTheirAxis) {
  Canvas* canvas = MakeCanvas("Canvas");
  PlaceButton("Above", canvas, {100, 300, 200, 50});
  RectTransform* track = Place("Sensitivity", canvas, {100, 100, 200, 30});
  track->gameObject()->AddComponent<Image>();
  auto* slider = track->gameObject()->AddComponent<Slider>();
  slider->minValue = 1;
  slider->maxValue = 11;
  slider->SetValue(5);
  slider->Select();

  EXPECT_TRUE(events().Navigate(MoveDirection::Right));
  EXPECT_FLOAT_EQ(slider->value(), 6);
  events().Navigate(MoveDirection::Left);
  events().Navigate(MoveDirection::Left);
  EXPECT_FLOAT_EQ(slider->value(), 4);
  EXPECT_EQ(Selected(), "Sensitivity");
  events().Navigate(MoveDirection::Up);
  EXPECT_EQ(Selected(), "Above");
}

TEST_F(NavigationTest, ExplicitLinksOverrideDistance) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* a = PlaceButton("A", canvas, {100, 100, 100, 50});
  PlaceButton("B", canvas, {250, 100, 100, 50});
  Button* c = PlaceButton("C", canvas, {400, 100, 100, 50});
  a->navigation.mode = NavigationMode::Explicit;
  a->navigation.selectOnRight = c;
  a->Select();
  events().Navigate(MoveDirection::Right);
  EXPECT_EQ(Selected(), "C");
  a->Select();
  EXPECT_FALSE(events().Navigate(MoveDirection::Left));
  EXPECT_EQ(Selected(), "A");
}

TEST_F(NavigationTest, ListsScrollToTheSelection) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* view = Place("View", canvas, {100, 100, 300, 150});
  view->gameObject()->AddComponent<Image>();
  view->gameObject()->AddComponent<RectMask2D>();
  auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
  scroll->horizontal = false;
  RectTransform* content = RectTransform::Create("Content", view->transform());
  content->anchorMin = {0, 1};
  content->anchorMax = {1, 1};
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, 500};
  scroll->content = content;
  auto* column = content->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->childControlWidth = column->childForceExpandWidth = true;
  for (int i = 0; i < 10; ++i) PlaceButton("Entry" + std::to_string(i), content, {0, 0, 300, 50});

  Named("Entry0")->GetComponent<Button>()->Select();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(events().Navigate(MoveDirection::Down)) << i;
  EXPECT_EQ(Selected(), "Entry5");
  Rect shown = view->screenRect();
  Rect entry = Named("Entry5")->GetComponent<RectTransform>()->screenRect();
  EXPECT_GE(entry.y, shown.y - 1e-3f);
  EXPECT_LE(entry.yMax(), shown.yMax() + 1e-3f);
  EXPECT_NEAR(content->anchoredPosition.y, 150, 1e-3f);  // entry 5's bottom at the view's bottom
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 150.0f / 350, 1e-4f);
}

}  // namespace
}  // namespace nk::test
