// Controls and graphics: slider clamping, snapping and pointer tracking; toggles; nested
// canvas-group alpha and flags; text measurement, wrapping and best fit; image fill; tints.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/persistent_call.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_draw_list.h"
#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

class ControlsTest : public UITest {
 protected:
  // A slider on a 200 x 20 track at (100, 100) with a stretched fill and a handle.
  Slider* MakeSlider(Component* parent) {
    RectTransform* track = Place("Slider", parent, {100, 100, 200, 20});
    track->gameObject()->AddComponent<Image>();
    auto* s = track->gameObject()->AddComponent<Slider>();
    RectTransform* fill = RectTransform::Create("Fill", track->transform());
    fill->StretchToParent();
    fill->gameObject()->AddComponent<Image>();
    RectTransform* handle = RectTransform::Create("Handle", track->transform());
    handle->sizeDelta = {10, 0};
    s->fillRect = fill;
    s->handleRect = handle;
    return s;
  }
  const UIDrawItem* DrawnItem(GameObject* go) {
    drawn_ = BuildUIDrawList(*world);
    for (auto& c : drawn_)
      for (auto& it : c.items)
        if (it.object == go) return &it;
    return nullptr;
  }
  std::vector<UICanvasDraw> drawn_;
};

TEST_F(ControlsTest, SliderClampsAndSnaps) {
  struct Case {
    float min, max;
    bool whole;
    float input, expected;
  };
  const Case cases[] = {
      {0, 1, false, 0.5f, 0.5f},  {0, 1, false, 1.7f, 1},     {0, 1, false, -3, 0},        {0, 10, true, 3.4f, 3},
      {0, 10, true, 3.6f, 4},     {0, 10, true, 12, 10},      {1, 5, true, 0.2f, 1},       {10, 0, false, 12, 10},
      {10, 0, false, -1, 0},      {10, 0, false, 4, 4},       {0.2f, 0.8f, true, 0.5f, 0.5f}, {2, 8, false, NAN, 2},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  Slider* s = MakeSlider(canvas);
  std::vector<float> seen;
  s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  for (const auto& c : cases) {
    s->minValue = c.min;
    s->maxValue = c.max;
    s->wholeNumbers = c.whole;
    s->SetValueWithoutNotify(c.min == 0 ? 0.25f : c.min);
    seen.clear();
    s->SetValue(c.input);
    EXPECT_FLOAT_EQ(s->value(), c.expected) << c.min << ".." << c.max << " whole " << c.whole << " <- " << c.input;
    float before = s->value();
    s->SetValue(c.input);  // the same value again reports nothing
    ASSERT_LE(seen.size(), 1u);
    if (!seen.empty()) {
      EXPECT_FLOAT_EQ(seen[0], before);
    }
  }
}

TEST_F(ControlsTest, SliderFollowsThePointerAlongItsTrack) {
  Canvas* canvas = MakeCanvas("Canvas");
  Slider* s = MakeSlider(canvas);
  s->maxValue = 100;
  s->wholeNumbers = true;
  GameObject* target = GameObject::Create("Settings");
  auto* probe = target->AddComponent<ClickProbe>();
  PersistentCall call;
  call.target = target;
  call.method = "ClickProbe.Add";
  call.argKind = CallArgKind::Dynamic;
  s->onValueChanged.calls.push_back(call);

  events().PointerMove({150, 110});
  events().PointerDown();
  EXPECT_FLOAT_EQ(s->value(), 25);
  ExpectRect(s->fillRect->screenRect(), {100, 100, 50, 20}, "fill at a quarter");
  ExpectRect(s->handleRect->screenRect(), {145, 100, 10, 20}, "handle at a quarter");
  events().PointerMove({152, 111});  // drags at once, no threshold for sliders
  EXPECT_FLOAT_EQ(s->value(), 26);
  events().PointerMove({900, 400});
  events().PointerUp();
  EXPECT_FLOAT_EQ(s->value(), 100);
  EXPECT_FLOAT_EQ(probe->total, 25 + 26 + 100);

  s->direction = SliderDirection::RightToLeft;
  events().Click({150, 110});
  EXPECT_FLOAT_EQ(s->value(), 75);
  ExpectRect(s->fillRect->screenRect(), {150, 100, 150, 20}, "fill from the right");

  s->interactable = false;
  events().Click({280, 110});
  EXPECT_FLOAT_EQ(s->value(), 75);
}

TEST_F(ControlsTest, ToggleFlipsAndShowsItsCheckMark) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* box = PlaceImage("Music", canvas, {0, 0, 40, 40});
  auto* toggle = box->gameObject()->AddComponent<Toggle>();
  Image* check = PlaceImage("Check", box, {5, 5, 30, 30});
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool v) { seen.push_back(v); });

  events().Click({20, 20});
  EXPECT_FALSE(toggle->isOn);
  EXPECT_EQ(DrawnItem(check->gameObject()), nullptr);
  events().Click({20, 20});
  EXPECT_TRUE(toggle->isOn);
  EXPECT_NE(DrawnItem(check->gameObject()), nullptr);
  toggle->SetIsOnWithoutNotify(false);
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  toggle->SetIsOn(false);
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(ControlsTest, NestedCanvasGroupsMultiplyAlphaAndCombineFlags) {
  struct Case {
    const char* name;
    bool outerEnabled;
    bool innerIgnoresParents;
    float expectedAlpha;
    bool expectedInteractable, expectedBlocks;
  };
  const Case cases[] = {
      {"both groups", true, false, 0.5f * 0.4f * 0.8f, false, true},
      {"inner ignores the outer", true, true, 0.4f * 0.8f, true, true},
      {"outer disabled", false, false, 0.4f * 0.8f, true, true},
  };
  for (const auto& c : cases) {
    ClearScene();
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* outer = Place("Outer", canvas, {0, 0, 500, 500});
    auto* og = outer->gameObject()->AddComponent<CanvasGroup>();
    og->alpha = 0.5f;
    og->interactable = false;
    og->SetEnabled(c.outerEnabled);
    RectTransform* inner = Place("Inner", outer, {0, 0, 400, 400});
    auto* ig = inner->gameObject()->AddComponent<CanvasGroup>();
    ig->alpha = 0.4f;
    ig->ignoreParentGroups = c.innerIgnoresParents;
    Image* img = PlaceImage("Picture", inner, {10, 10, 100, 100});
    img->color.a = 0.8f;

    EXPECT_NEAR(CanvasGroup::AlphaOf(img->gameObject()) * img->color.a, c.expectedAlpha, 1e-5f) << c.name;
    EXPECT_EQ(CanvasGroup::InteractableAt(img->gameObject()), c.expectedInteractable) << c.name;
    EXPECT_EQ(CanvasGroup::BlocksRaycastsAt(img->gameObject()), c.expectedBlocks) << c.name;
    const UIDrawItem* item = DrawnItem(img->gameObject());
    ASSERT_NE(item, nullptr) << c.name;
    EXPECT_NEAR(item->color.a, c.expectedAlpha, 1e-5f) << c.name;
  }
}

TEST_F(ControlsTest, TextMeasuresWrapsAndFits) {
  struct Case {
    const char* text;
    Vector2 box;
    HorizontalWrapMode wrap;
    bool fits;
    std::vector<std::string> lines;  // as shown (after truncation)
  };
  const Case cases[] = {
      {"Accept", {100, 30}, HorizontalWrapMode::Wrap, true, {"Accept"}},
      {"Accept", {60, 30}, HorizontalWrapMode::Wrap, false, {"Accep"}},
      {"Paket 1.5 jam", {100, 60}, HorizontalWrapMode::Wrap, true, {"Paket 1.5", "jam"}},
      {"Paket 1.5 jam", {100, 30}, HorizontalWrapMode::Wrap, false, {"Paket 1.5"}},
      {"Paket 1.5 jam", {100, 60}, HorizontalWrapMode::Overflow, false, {"Paket 1.5 jam"}},
      {"PC #1\nLp1.600", {100, 60}, HorizontalWrapMode::Wrap, true, {"PC #1", "Lp1.600"}},
      {"", {10, 10}, HorizontalWrapMode::Wrap, true, {}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  Text* t = Place("Label", canvas, {0, 0, 1, 1})->gameObject()->AddComponent<Text>();
  t->fontSize = 20;  // 11 units a character, 24 a line
  for (const auto& c : cases) {
    t->text = c.text;
    t->rectTransform()->sizeDelta = c.box;
    t->horizontalOverflow = c.wrap;
    TextLayout l = t->Layout();
    EXPECT_EQ(l.fits, c.fits) << c.text << " in " << c.box.x << "x" << c.box.y;
    EXPECT_EQ(l.lines, c.lines) << c.text << " in " << c.box.x << "x" << c.box.y;
  }
  EXPECT_EQ(TextMetrics::CodePoints("é–x"), 3);

  // Best fit: the largest size that fits; two lines at 12, one line would need 10.
  t->text = "Gak ada duit, kismin!";
  t->rectTransform()->sizeDelta = {120, 30};
  t->horizontalOverflow = HorizontalWrapMode::Wrap;
  t->resizeTextForBestFit = true;
  t->resizeTextMinSize = 10;
  t->resizeTextMaxSize = 40;
  TextLayout l = t->Layout();
  EXPECT_FLOAT_EQ(l.fontSize, 12);
  EXPECT_TRUE(l.fits);
  EXPECT_EQ(l.lines.size(), 2u);

  // The layout check a test of each language runs.
  t->resizeTextForBestFit = false;
  Text* fine = Place("Fine", canvas, {0, 100, 300, 40})->gameObject()->AddComponent<Text>();
  fine->text = "Close";
  auto bad = Text::FindNotFitting(*world);
  ASSERT_EQ(bad.size(), 1u);
  EXPECT_EQ(bad[0], t);
}

TEST_F(ControlsTest, ImageFillIsClampedAndFillsFromItsOrigin) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* bar = PlaceImage("BillingFill", canvas, {0, 0, 100, 20});
  bar->type = ImageType::Filled;
  for (auto [in, out] : {std::pair{1.5f, 1.0f}, {-1.0f, 0.0f}, {NAN, 0.0f}, {0.25f, 0.25f}}) {
    bar->SetFillAmount(in);
    EXPECT_FLOAT_EQ(bar->fillAmount, out) << in;
  }
  bar->SetFillAmount(0.5f);
  ExpectRect(bar->FilledRect({0, 0, 100, 20}), {0, 0, 50, 20}, "from the left");
  bar->fillOrigin = 1;
  ExpectRect(bar->FilledRect({0, 0, 100, 20}), {50, 0, 50, 20}, "from the right");
  bar->fillMethod = FillMethod::Vertical;
  ExpectRect(bar->FilledRect({0, 0, 100, 20}), {0, 10, 100, 10}, "from the top");
  ExpectRect(Image::AspectFit({0, 0, 100, 50}, {64, 64}), {25, 0, 50, 50}, "square in a wide box");

  // A slider whose fill is a filled image drives the amount instead of the anchors.
  Slider* s = MakeSlider(canvas);
  Image* fillImage = s->fillRect->GetComponent<Image>();
  fillImage->type = ImageType::Filled;
  s->SetValue(0.3f);
  EXPECT_FLOAT_EQ(fillImage->fillAmount, 0.3f);
}

TEST_F(ControlsTest, ButtonTintFollowsItsState) {
  Canvas* canvas = MakeCanvas("Canvas");
  Button* b = PlaceButton("Shop", canvas, {0, 0, 100, 50});
  b->colors.highlightedColor = {1, 1, 0, 1};
  b->colors.pressedColor = {1, 0, 0, 1};
  Image* img = b->GetComponent<Image>();
  EXPECT_EQ(b->targetGraphic.Get(), img);

  events().PointerMove({50, 25});
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Highlighted);
  EXPECT_EQ(img->tint(), (Color{1, 1, 0, 1}));
  events().PointerDown();
  EXPECT_EQ(img->tint(), (Color{1, 0, 0, 1}));
  events().PointerUp();
  events().PointerLeave();
  b->interactable = false;
  Frames(1);  // a direct field write shows by the end of the frame
  EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
  const UIDrawItem* item = DrawnItem(b->gameObject());
  ASSERT_NE(item, nullptr);
  EXPECT_NEAR(item->color.a, b->colors.disabledColor.a, 1e-5f);
}

}  // namespace
}  // namespace nk::test
