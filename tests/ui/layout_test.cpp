// Layout groups: grid cells by constraint, corner, axis and alignment; rows and columns with
// padding, spacing, alignment and driven sizes; size fitters; which children take part.
#include <gtest/gtest.h>

#include "platform/ui/content_size_fitter.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/stack_layout_group.h"
#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

class LayoutTest : public UITest {
 protected:
  // Child rectangles in the panel's space (the panel sits at the canvas origin).
  static Rect InPanel(RectTransform* child) { return child->canvasRect(); }
  std::vector<RectTransform*> Children(RectTransform* panel, int n, Vector2 size) {
    std::vector<RectTransform*> out;
    for (int i = 0; i < n; ++i) out.push_back(Place("C" + std::to_string(i), panel, {0, 0, size.x, size.y}));
    return out;
  }
};

TEST_F(LayoutTest, GridPlacesChildrenInCells) {
  struct Case {
    const char* name;
    float panelWidth;
    GridConstraint constraint;
    int count;
    GridCorner corner;
    GridAxis axis;
    TextAnchor alignment;
    std::vector<Vector2> expected;  // lower-left corners of C0..C4
  };
  const Case cases[] = {
      {"three columns", 400, GridConstraint::FixedColumnCount, 3, GridCorner::UpperLeft, GridAxis::Horizontal,
       TextAnchor::UpperLeft, {{5, 245}, {115, 245}, {225, 245}, {5, 190}, {115, 190}}},
      {"from the lower right", 400, GridConstraint::FixedColumnCount, 3, GridCorner::LowerRight, GridAxis::Horizontal,
       TextAnchor::UpperLeft, {{225, 190}, {115, 190}, {5, 190}, {225, 245}, {115, 245}}},
      {"two rows, column by column", 400, GridConstraint::FixedRowCount, 2, GridCorner::UpperLeft, GridAxis::Vertical,
       TextAnchor::UpperLeft, {{5, 245}, {5, 190}, {115, 245}, {115, 190}, {225, 245}}},
      {"as many columns as fit", 450, GridConstraint::Flexible, 0, GridCorner::UpperLeft, GridAxis::Horizontal,
       TextAnchor::UpperLeft, {{5, 245}, {115, 245}, {225, 245}, {335, 245}, {5, 190}}},
      {"block centred", 400, GridConstraint::FixedColumnCount, 3, GridCorner::UpperLeft, GridAxis::Horizontal,
       TextAnchor::MiddleCenter, {{42.5f, 150}, {152.5f, 150}, {262.5f, 150}, {42.5f, 95}, {152.5f, 95}}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    RectTransform* panel = Place(c.name, canvas, {0, 0, c.panelWidth, 300});
    auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {10, 5};
    grid->padding.left = 5;
    grid->padding.top = 5;
    grid->constraint = c.constraint;
    grid->constraintCount = c.count;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    auto kids = Children(panel, 5, {30, 30});
    Canvas::ForceUpdateCanvases();
    for (size_t i = 0; i < kids.size(); ++i)
      ExpectRect(InPanel(kids[i]), {c.expected[i].x, c.expected[i].y, 100, 50}, std::string(c.name) + " C" + std::to_string(i));
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(LayoutTest, OnlyActiveChildrenInSiblingOrderTakePart) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = Place("Panel", canvas, {0, 0, 400, 100});
  auto* grid = panel->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {100, 100};
  auto kids = Children(panel, 4, {10, 10});
  kids[1]->gameObject()->SetActive(false);
  kids[2]->gameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
  kids[3]->transform()->SetSiblingIndex(0);
  Frames(1);  // the frame lays the canvases out after LateUpdate
  ExpectRect(InPanel(kids[3]), {0, 0, 100, 100}, "moved first");
  ExpectRect(InPanel(kids[0]), {100, 0, 100, 100}, "second");
  ExpectRect(InPanel(kids[2]), {0, 0, 10, 10}, "ignored keeps its own place");
}

TEST_F(LayoutTest, ColumnsStackWithPaddingSpacingAndAlignment) {
  struct Case {
    const char* name;
    TextAnchor alignment;
    bool reverse;
    std::vector<Vector2> expected;
  };
  const Case cases[] = {
      {"upper centre", TextAnchor::UpperCenter, false, {{50, 330}, {25, 295}, {60, 250}}},
      {"lower right", TextAnchor::LowerRight, false, {{90, 80}, {40, 45}, {110, 0}}},
      {"reversed", TextAnchor::UpperLeft, true, {{10, 250}, {10, 305}, {10, 340}}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    RectTransform* panel = Place(c.name, canvas, {0, 0, 200, 400});
    auto* column = panel->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 20, 0};
    column->spacing = 5;
    column->childAlignment = c.alignment;
    column->reverseArrangement = c.reverse;
    Vector2 sizes[3] = {{100, 50}, {150, 30}, {80, 40}};
    std::vector<RectTransform*> kids;
    for (int i = 0; i < 3; ++i) kids.push_back(Place("K" + std::to_string(i), panel, {0, 0, sizes[i].x, sizes[i].y}));
    Canvas::ForceUpdateCanvases();
    for (int i = 0; i < 3; ++i)
      ExpectRect(InPanel(kids[i]), {c.expected[i].x, c.expected[i].y, sizes[i].x, sizes[i].y},
                 std::string(c.name) + " K" + std::to_string(i));
    panel->gameObject()->SetActive(false);
  }
}

TEST_F(LayoutTest, DrivenSizesShareSpareRoomAndShrinkTowardTheirMinimum) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* bar = Place("Bar", canvas, {0, 0, 600, 100});
  auto* row = bar->gameObject()->AddComponent<HorizontalLayoutGroup>();
  row->spacing = 10;
  row->childControlWidth = row->childControlHeight = true;
  row->childForceExpandHeight = true;
  struct Kid {
    float preferred, flexible;
  };
  const Kid kids[3] = {{100, -1}, {100, 1}, {50, 2}};
  std::vector<RectTransform*> rts;
  for (int i = 0; i < 3; ++i) {
    RectTransform* rt = Place("K" + std::to_string(i), bar, {0, 0, 5, 5});
    auto* e = rt->gameObject()->AddComponent<LayoutElement>();
    e->preferredWidth = kids[i].preferred;
    e->flexibleWidth = kids[i].flexible;
    rts.push_back(rt);
  }
  Canvas::ForceUpdateCanvases();
  ExpectRect(InPanel(rts[0]), {0, 0, 100, 100}, "fixed");
  ExpectRect(InPanel(rts[1]), {110, 0, 210, 100}, "one share");
  ExpectRect(InPanel(rts[2]), {330, 0, 270, 100}, "two shares");
  EXPECT_NEAR(row->PreferredSize(0), 270, 1e-3f);

  // Short of room: between minimum (0) and preferred, in proportion.
  bar->sizeDelta.x = 200;
  Canvas::ForceUpdateCanvases();
  ExpectRect(InPanel(rts[0]), {0, 0, 72, 100}, "shrunk");
  ExpectRect(InPanel(rts[1]), {82, 0, 72, 100}, "shrunk");
  ExpectRect(InPanel(rts[2]), {164, 0, 36, 100}, "shrunk");
}

TEST_F(LayoutTest, SizeFittersFollowTheirListAndText) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* list = Place("List", canvas, {0, 0, 300, 10});
  auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 10;
  column->padding.top = column->padding.bottom = 5;
  list->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
  auto kids = Children(list, 3, {300, 40});
  Frames(1);
  EXPECT_NEAR(list->rect().height, 150, 1e-3f);
  Place("C3", list, {0, 0, 300, 40});
  Frames(1);
  EXPECT_NEAR(list->rect().height, 200, 1e-3f);
  kids[0]->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_NEAR(list->rect().height, 150, 1e-3f);

  Text* label = Place("Label", canvas, {500, 0, 10, 30})->gameObject()->AddComponent<Text>();
  label->fontSize = 20;
  label->text = "Hello";
  label->gameObject()->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
  Frames(1);
  EXPECT_NEAR(label->rectTransform()->rect().width, 5 * 20 * TextMetrics::ADVANCE_EM, 1e-3f);
  EXPECT_TRUE(label->Fits());
}

}  // namespace
}  // namespace nk::test
