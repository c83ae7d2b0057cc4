// Scroll views: the wheel, normalised positions, limits when the content changes size, short
// content pinned by its pivot, and unrestricted movement.
#include <gtest/gtest.h>

#include "platform/ui/rect_mask_2d.h"
#include "platform/ui/scroll_rect.h"
#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

class ScrollRectTest : public UITest {
 protected:
  // A 300 x 200 view at (100, 100) over content anchored at its top, 600 high.
  void SetUp() override {
    Canvas* canvas = MakeCanvas("Canvas");
    view = Place("View", canvas, {100, 100, 300, 200});
    view->gameObject()->AddComponent<Image>();
    view->gameObject()->AddComponent<RectMask2D>();
    scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    content = RectTransform::Create("Content", view->transform());
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 600};
    scroll->content = content;
    events().PointerMove({250, 200});
  }
  RectTransform* view = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, WheelAndPositionsStayWithinTheContent) {
  std::vector<float> seen;
  scroll->onValueChanged.Add([&](Vector2 p) { seen.push_back(p.y); });
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);
  events().Scroll({0, -1});  // wheel down shows what lies below
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 20);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.95f, 1e-5f);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NEAR(seen[0], 0.95f, 1e-5f);

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
  events().Scroll({0, -3});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 400);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 200);
  events().Scroll({5, 0});  // a sideways wheel on a vertical view scrolls it
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
  EXPECT_FLOAT_EQ(content->anchoredPosition.x, 0);

  // The wheel outside the view does nothing to it.
  events().PointerMove({900, 600});
  events().Scroll({0, 1});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 300);
}

TEST_F(ScrollRectTest, LimitsFollowTheContentSize) {
  scroll->SetVerticalNormalizedPosition(0);
  content->sizeDelta.y = 300;  // fewer entries: only 100 left to scroll
  Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 100);

  // Shorter than the view: pinned by its pivot (the top), whatever moved it.
  content->sizeDelta.y = 150;
  content->anchoredPosition.y = -30;
  Frames(1);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);

  scroll->movementType = ScrollMovement::Unrestricted;
  content->sizeDelta.y = 600;
  events().Scroll({0, 30});
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, -600);
}

}  // namespace
}  // namespace nk::test
