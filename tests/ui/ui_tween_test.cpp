// UI tweens: canvas-group and graphic alpha, anchored moves and colour reach their values
// exactly, honour delay, ease and unscaled time, cancel by object, and outlive their target
// safely.
#include <gtest/gtest.h>

#include "platform/core/time.h"
#include "platform/core/tween.h"
#include "platform/ui/ui_tween.h"
#include "ui/ui_fixture.h"

namespace nk::test {
namespace {

class UITweenTest : public UITest {};

TEST_F(UITweenTest, CanvasGroupAlphaReachesItsValue) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* panel = Place("Fade", canvas, {0, 0, 1280, 720});
  auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
  bool done = false;
  UITween::Alpha(group, 0, 0.5f).SetOnComplete([&] { done = true; });
  Seconds(0.25f);
  EXPECT_NEAR(group->alpha, 0.5f, 0.04f);
  EXPECT_FALSE(done);
  Seconds(0.3f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_TRUE(done);

  // On unscaled time it runs through a pause; on scaled time it waits.
  Time::SetTimeScale(0);
  UITween::Alpha(group, 1, 0.2f).SetIgnoreTimeScale(true);
  Image* img = PlaceImage("Text", panel, {0, 0, 10, 10});
  UITween::Alpha(static_cast<Graphic*>(img), 0, 0.2f);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(img->color.a, 1);
  Time::SetTimeScale(1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(img->color.a, 0);
}

TEST_F(UITweenTest, MovesAndColoursWithDelayAndEaseCancelByObject) {
  Canvas* canvas = MakeCanvas("Canvas");
  RectTransform* card = Place("Card", canvas, {10, 20, 100, 100});
  Image* img = Add<Image>(card);

  Tween& t = UITween::MoveAnchored(card, {10, 70}, 0.5f).SetDelay(0.2f).SetEase(Ease::OutSine);
  int id = t.id();
  Seconds(0.15f);
  EXPECT_EQ(card->anchoredPosition, Vector2(10, 20));
  Seconds(0.3f);
  EXPECT_GT(card->anchoredPosition.y, 20 + 25);  // OutSine is past half way at half time
  Seconds(0.3f);
  EXPECT_EQ(card->anchoredPosition, Vector2(10, 70));
  EXPECT_FALSE(world->tweens().IsTweening(id));

  UITween::Color(img, {1, 0, 0, 0.5f}, 0.4f);
  UITween::SizeDelta(card, {200, 50}, 0.4f);
  Seconds(0.2f);
  world->tweens().Cancel(card->gameObject());
  Color mid = img->color;
  Seconds(0.5f);
  EXPECT_EQ(img->color, mid);
  EXPECT_GT(mid.g, 0);
  EXPECT_LT(mid.g, 1);
  EXPECT_GT(card->sizeDelta.x, 100);
  EXPECT_LT(card->sizeDelta.x, 200);
}

TEST_F(UITweenTest, ATweenWhoseElementIsGoneDoesNothing) {
  Canvas* canvas = MakeCanvas("Canvas");
  Image* bar = PlaceImage("Bar", canvas, {0, 0, 100, 10});
  bar->type = ImageType::Filled;
  UITween::Fill(bar, 0, 1);
  Seconds(0.5f);
  EXPECT_NEAR(bar->fillAmount, 0.5f, 0.04f);
  world->DestroyImmediate(bar);  // the component goes, its object stays
  Seconds(1);
  EXPECT_EQ(world->tweens().Count(), 0u);
}

}  // namespace
}  // namespace nk::test
