// Rect layout: anchors, pivots, offsets and sizes to canvas and screen rectangles; canvas
// scaling and the UI scale setting; element scale and rotation; world-space canvases.
#include <gtest/gtest.h>

#include <cmath>

#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

struct PlacementCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect at720p, at1080p;
};

class RectTransformTest : public UITest {};

TEST_F(RectTransformTest, AnchorsAndPivotsPlaceRectsAtTwoScreenSizes) {
  const PlacementCase cases[] = {
      {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {540, 310, 200, 100}, {860, 490, 200, 100}},
      {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20, 100, 50}, {10, 20, 100, 50}},
      {"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {1170, 660, 100, 50}, {1810, 1020, 100, 50}},
      {"right edge, bottom pivot", {1, 0.5f}, {1, 0.5f}, {0.5f, 0}, {-100, 0}, {80, 40}, {1140, 360, 80, 40}, {1780, 540, 80, 40}},
      {"stretch with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {20, 10, 1240, 700}, {20, 10, 1880, 1060}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 50}, {0, 670, 1280, 50}, {0, 1030, 1920, 50}},
      {"lower half, moved", {0, 0}, {1, 0.5f}, {0, 0}, {5, 5}, {-10, -10}, {5, 5, 1270, 350}, {5, 5, 1910, 530}},
  };
  Canvas* canvas = MakeCanvas("Canvas");
  for (const auto& c : cases) {
    RectTransform* rt = RectTransform::Create(c.name, canvas->transform());
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    Screen::SetResolution(1280, 720);
    ExpectRect(rt->screenRect(), c.at720p, std::string(c.name) + " at 1280x720");
    ExpectRect(rt->canvasRect(), c.at720p, std::string(c.name) + " canvas space");
    Screen::SetResolution(1920, 1080);
    ExpectRect(rt->screenRect(), c.at1080p, std::string(c.name) + " at 1920x1080");
    // The local rectangle is relative to the pivot.
    Rect local = rt->rect();
    EXPECT_NEAR(local.x, -c.pivot.x * c.at1080p.width, 1e-3f) << c.name;
    EXPECT_NEAR(local.y, -c.pivot.y * c.at1080p.height, 1e-3f) << c.name;
  }
}

TEST_F(RectTransformTest, NestedRectsFollowTheirParents) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = RectTransform::Create("Panel", canvas->transform());
  panel->StretchToParent();
  panel->sizeDelta = {-100, -100};
  RectTransform* corner = RectTransform::Create("Corner", panel->transform());
  corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
  corner->sizeDelta = {100, 100};
  RectTransform* inner = RectTransform::Create("Inner", corner->transform());
  inner->StretchToParent();
  inner->sizeDelta = {-20, -20};

  ExpectRect(panel->screenRect(), {50, 50, 1180, 620});
  ExpectRect(corner->screenRect(), {1130, 570, 100, 100});
  ExpectRect(inner->screenRect(), {1140, 580, 80, 80});
  ExpectRect(inner->rect(), {-40, -40, 80, 80});

  // Moving the parent moves the whole subtree.
  panel->anchoredPosition = {10, -5};
  ExpectRect(inner->screenRect(), {1150, 575, 80, 80});
  EXPECT_EQ(inner->canvas(), canvas);
  EXPECT_EQ(inner->rootCanvas(), canvas);
  EXPECT_EQ(inner->parentRect(), corner);
  EXPECT_EQ(canvas->GetComponent<RectTransform>()->parentRect(), nullptr);
}

TEST_F(RectTransformTest, OffsetAndSizeSettersKeepTheOtherValues) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* rt = RectTransform::Create("Frame", canvas->transform());
  rt->StretchToParent();
  rt->pivot = {0.25f, 0.75f};
  rt->SetOffsetMin({10, 20});
  rt->SetOffsetMax({-30, -40});
  ExpectRect(rt->screenRect(), {10, 20, 1240, 660});
  EXPECT_NEAR(rt->offsetMin().x, 10, 1e-4f);
  EXPECT_NEAR(rt->offsetMax().y, -40, 1e-4f);

  rt->SetSizeWithCurrentAnchors(0, 100);
  EXPECT_NEAR(rt->rect().width, 100, 1e-3f);
  EXPECT_NEAR(rt->rect().height, 660, 1e-3f);
}

TEST_F(RectTransformTest, CanvasScaleFollowsTheScreenAndTheUIScaleSetting) {
  Canvas* canvas = MakeCanvas("Canvas");
  canvas->scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  RectTransform* box = RectTransform::Create("Box", canvas->transform());
  box->sizeDelta = {200, 100};

  Screen::SetResolution(1920, 1080);
  EXPECT_NEAR(canvas->pixelScale(), 1.5f, 1e-5f);
  EXPECT_NEAR(canvas->canvasSize().x, 1280, 1e-3f);
  ExpectRect(box->screenRect(), {810, 465, 300, 150});
  ExpectRect(box->canvasRect(), {540, 310, 200, 100});

  // Wider only: half way (in log terms) between the width's 2 and the height's 1.
  Screen::SetResolution(2560, 720);
  EXPECT_NEAR(canvas->pixelScale(), std::sqrt(2.0f), 1e-5f);

  Screen::SetResolution(1920, 1080);
  Canvas::SetUIScale(1.25f);
  EXPECT_NEAR(canvas->pixelScale(), 1.875f, 1e-5f);
  EXPECT_NEAR(canvas->canvasSize().x, 1024, 1e-3f);
  ExpectRect(box->screenRect(), {960 - 187.5f, 540 - 93.75f, 375, 187.5f});

  Canvas::SetUIScale(10);
  EXPECT_FLOAT_EQ(Canvas::UIScale(), UISystem::MAX_UI_SCALE);
  Canvas::SetUIScale(0);
  EXPECT_FLOAT_EQ(Canvas::UIScale(), UISystem::MIN_UI_SCALE);
  Canvas::SetUIScale(NAN);
  EXPECT_FLOAT_EQ(Canvas::UIScale(), UISystem::MIN_UI_SCALE);

  // A nonsensical constant factor counts as 1 rather than collapsing the canvas.
  canvas->scaleMode = CanvasScaleMode::ConstantPixelSize;
  canvas->scaleFactor = 0;
  Canvas::SetUIScale(1);
  EXPECT_FLOAT_EQ(canvas->pixelScale(), 1);
}

TEST_F(RectTransformTest, ScaleAndRotationActAboutThePivot) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* box = RectTransform::Create("Box", canvas->transform());
  box->sizeDelta = {200, 100};

  box->transform()->SetLocalScale({0.5f, 0.5f, 1});
  ExpectRect(box->screenRect(), {590, 335, 100, 50});
  EXPECT_TRUE(box->ContainsScreenPoint({600, 340}));
  EXPECT_FALSE(box->ContainsScreenPoint({560, 360}));

  box->transform()->SetLocalScale({1, 1, 1});
  box->transform()->SetLocalEulerAngles({0, 0, 90});
  ExpectRect(box->screenRect(), {590, 260, 100, 200});
  EXPECT_TRUE(box->ContainsScreenPoint({640, 450}));
  EXPECT_FALSE(box->ContainsScreenPoint({720, 360}));
  Vector2 local;
  ASSERT_TRUE(box->ScreenPointToLocal({640, 360}, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, 0, 1e-3f);
}

// A camera looking along +z whose screen centre sees world (1, 2), 100 pixels a metre.
void SetOrthoCamera(World& w) {
  UISystem& ui = w.Service<UISystem>();
  ui.screenPointToRay = [](Vector2 s, Vector3& o, Vector3& d) {
    o = {1 + (s.x - 640) / 100, 2 + (s.y - 360) / 100, -10};
    d = {0, 0, 1};
    return true;
  };
  ui.worldToScreenPoint = [](const Vector3& p, Vector2& s) {
    s = {640 + (p.x - 1) * 100, 360 + (p.y - 2) * 100};
    return true;
  };
}

TEST_F(RectTransformTest, WorldSpaceCanvasesMapThroughTheirTransform) {
  Canvas* canvas = MakeCanvas("Sign");
  canvas->renderMode = RenderMode::WorldSpace;
  canvas->transform()->SetLocalPosition({1, 2, 3});
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 0.01f});
  canvas->GetComponent<RectTransform>()->sizeDelta = {200, 100};
  Button* button = UITest::PlaceButton("Button", canvas, {50, 25, 100, 50});
  auto* rt = button->GetComponent<RectTransform>();

  EXPECT_FLOAT_EQ(canvas->pixelScale(), 1);
  ExpectRect(rt->canvasRect(), {50, 25, 100, 50});
  Vector3 corners[4];
  rt->GetWorldCorners(corners);
  EXPECT_NEAR(corners[0].x, 0.5f, 1e-5f);
  EXPECT_NEAR(corners[0].y, 1.75f, 1e-5f);
  EXPECT_NEAR(corners[2].x, 1.5f, 1e-5f);
  EXPECT_NEAR(corners[2].y, 2.25f, 1e-5f);
  EXPECT_NEAR(corners[2].z, 3, 1e-5f);

  // Without a camera the canvas has no screen rectangle and takes no pointer.
  EXPECT_EQ(rt->screenRect(), Rect{});
  EXPECT_EQ(events().RaycastTop({640, 360}), nullptr);

  SetOrthoCamera(*world);
  ExpectRect(rt->screenRect(), {590, 335, 100, 50});
  auto hits = events().RaycastAll({640, 360});
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().gameObject, button->gameObject());
  EXPECT_FALSE(hits.front().overlay);
  EXPECT_NEAR(hits.front().distance, 13, 1e-4f);
  EXPECT_NEAR(hits.front().worldPosition.z, 3, 1e-4f);
  EXPECT_EQ(events().RaycastTop({700, 360}), nullptr);

  // An overlay canvas lies above anything in the world.
  Canvas* hud = MakeCanvas("Hud");
  Image* cover = UITest::PlaceImage("Cover", hud, {600, 300, 100, 100});
  EXPECT_EQ(events().RaycastTop({640, 360}), cover->gameObject());
}

}  // namespace
}  // namespace nk::test
