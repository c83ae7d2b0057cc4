// Tween presets: targets (custom, the object's own, added), start values, delays, the return
// to the earlier value, alpha sources, time scale, and the phase callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/time.h"
#include "platform/render/sprite_renderer.h"
#include "ui/lt_animation_controller.h"
#include "ui/lt_animation_data.h"
#include "ui/lt_animation_data_asset.h"
#include "ui_shell_fixture.h"

namespace nk::test {
namespace {

LTAnimationData Preset(AnimationType type, Vector3 to, float duration, float delay = 0) {
  LTAnimationData d;
  d.AnimationTypeEnum = type;
  d.ValueToUsedEnum = ValueUsed::Custom;
  d.ValueTo = to;
  d.Duration = duration;
  d.StartDelay = delay;
  return d;
}

void ExpectVec(const Vector3& actual, const Vector3& expected, float tol = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tol);
  EXPECT_NEAR(actual.y, expected.y, tol);
  EXPECT_NEAR(actual.z, expected.z, tol);
}

class LTAnimationTest : public UIShellTest {
 protected:
  void SetUp() override { canvas = MakeCanvas(); }
  void TearDown() override { Time::SetTimeScale(1); }
  RectTransform* Element(Vector2 at = {10, 20}) { return Place("Panel", canvas, at); }
  Canvas* canvas = nullptr;
};

// Nothing happens for a None preset, a missing object or a missing preset (that one warns).
TEST_F(LTAnimationTest, NoneOrMissingTargetDoesNothing) {
  RectTransform* panel = Element();
  LTAnimationData none = Preset(AnimationType::None, {5, 5, 5}, 0.2f);
  none.ValueFromUsedEnum = ValueUsed::Custom;
  none.ValueFrom = {7, 7, 7};
  EXPECT_EQ(LTAnimationController::Animate(panel->gameObject(), &none), -1);
  EXPECT_EQ(LTAnimationController::Animate(nullptr, &none), -1);
  LTAnimationData move = Preset(AnimationType::LocalMovement, {0, 50, 0}, 0.2f);
  EXPECT_EQ(LTAnimationController::Animate(nullptr, &move), -1);
  EXPECT_EQ(tweens().Count(), 0u);
  EXPECT_EQ(LTAnimationController::Animate(panel->gameObject(), nullptr), -1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "LTData is null!"), 1);
  Seconds(0.5f);
  EXPECT_EQ(panel->anchoredPosition, Vector2(10, 20));
  EXPECT_EQ(panel->transform()->localScale(), Vector3(1, 1, 1));
  // A None preset has no object value to aim at.
  LTAnimationData ownNone;
  ExpectVec(LTAnimationController::ValueTo(panel->gameObject(), ownNone), {1, 1, 1});
  EXPECT_EQ(log.Count(LogLevel::Warning, "Animation VectorTo Somehow Reach Here!"), 1);
  ExpectVec(LTAnimationController::ValueTo(nullptr, move), {0, 0, 0});
}

TEST_F(LTAnimationTest, AddedTargetMovesFromTheCurrentAnchoredPosition) {
  RectTransform* panel = Element({10, 20});
  LTAnimationData d = Preset(AnimationType::LocalMovement, {0, 50, 0}, 0.3f);
  d.IsAddValueFrom = true;
  d.Easing = Ease::OutSine;
  LTAnimationController::Animate(panel->gameObject(), &d);
  Seconds(0.15f);
  EXPECT_GT(panel->anchoredPosition.y, 45);  // past half way with an out-ease
  EXPECT_LT(panel->anchoredPosition.y, 70);
  Seconds(0.2f);
  EXPECT_EQ(panel->anchoredPosition, Vector2(10, 70));

  // Outside the UI the local position moves.
  GameObject* cube = GameObject::Create("Cube");
  cube->transform()->SetLocalPosition({1, 2, 3});
  LTAnimationData up = Preset(AnimationType::LocalMovement, {0, 1, 0}, 0.2f);
  up.IsAddValueFrom = true;
  LTAnimationController::Animate(cube, &up);
  Seconds(0.25f);
  ExpectVec(cube->transform()->localPosition(), {1, 3, 3});
}

// A custom start value is applied at once, before the delay; the target is the object's own
// value when asked.
TEST_F(LTAnimationTest, CustomStartAppliesAtOnceAndObjectTargetReturnsToIt) {
  RectTransform* panel = Element();
  panel->transform()->SetLocalScale({2, 2, 2});
  LTAnimationData grow;
  grow.AnimationTypeEnum = AnimationType::Scale;
  grow.ValueFromUsedEnum = ValueUsed::Custom;
  grow.ValueFrom = {0, 0, 0};
  grow.ValueToUsedEnum = ValueUsed::Object;
  grow.Duration = 0.2f;
  grow.StartDelay = 0.5f;
  LTAnimationController::Animate(panel->gameObject(), &grow);
  ExpectVec(panel->transform()->localScale(), {0, 0, 0});
  Seconds(0.45f);
  ExpectVec(panel->transform()->localScale(), {0, 0, 0});
  Seconds(0.35f);
  ExpectVec(panel->transform()->localScale(), {2, 2, 2});
}

TEST_F(LTAnimationTest, RotationRunsFromThePresetsStartValue) {
  GameObject* fan = GameObject::Create("Fan");
  fan->transform()->SetLocalEulerAngles({0, 30, 0});
  LTAnimationData spin = Preset(AnimationType::LocalRotate, {0, 90, 0}, 0.4f);
  spin.ValueFrom = {0, 10, 0};  // used even without a custom start
  Vector3 seen{0, -1, 0};
  LTAnimationController::Animate(fan, &spin);
  Frames(1);
  seen = fan->transform()->localEulerAngles();
  EXPECT_NEAR(seen.y, 10 + 80.0f / 24, 0.5f);
  Seconds(0.45f);
  EXPECT_NEAR(fan->transform()->localEulerAngles().y, 90, 1e-3f);
}

// The button scaled by a preset is back at its old scale 0.6 s after the tween started.
TEST_F(LTAnimationTest, ChangeBackRestoresTheEarlierValueAfterDurationAndATenth) {
  RectTransform* button = Element();
  LTAnimationData press = Preset(AnimationType::Scale, {0.75f, 0.75f, 0.75f}, 0.5f);
  press.ChangeBackToOrigValue = true;
  LTAnimationController::Animate(button->gameObject(), &press);
  Seconds(0.55f);
  ExpectVec(button->transform()->localScale(), {0.75f, 0.75f, 0.75f});
  Seconds(0.03f);  // 0.58 s
  ExpectVec(button->transform()->localScale(), {0.75f, 0.75f, 0.75f});
  Seconds(0.05f);  // 0.63 s
  ExpectVec(button->transform()->localScale(), {1, 1, 1});

  // Alpha goes back by a tween of the same length.
  auto* cg = Add<CanvasGroup>(button);
  LTAnimationData dim = Preset(AnimationType::Alpha, {0.2f, 0, 0}, 0.5f);
  dim.ChangeBackToOrigValue = true;
  LTAnimationController::Animate(button->gameObject(), &dim);
  Seconds(0.7f);
  EXPECT_GT(cg->alpha, 0.2f);
  EXPECT_LT(cg->alpha, 1);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(cg->alpha, 1);
}

// Alpha is read from a canvas group, else a UI graphic, else a sprite renderer; only a canvas
// group can take a custom start. Without a group the graphics fade.
TEST_F(LTAnimationTest, AlphaSourcesInOrder) {
  LTAnimationData fade = Preset(AnimationType::Alpha, {0, 0, 0}, 0.2f);
  fade.ValueToUsedEnum = ValueUsed::Object;

  RectTransform* panel = Element();
  auto* image = Add<Image>(panel);
  image->color.a = 0.4f;
  ExpectVec(LTAnimationController::ValueTo(panel->gameObject(), fade), {0.4f, 1, 1});
  auto* cg = Add<CanvasGroup>(panel);
  cg->alpha = 0.7f;
  ExpectVec(LTAnimationController::ValueTo(panel->gameObject(), fade), {0.7f, 1, 1});

  GameObject* sprite = GameObject::Create("Sprite");
  sprite->AddComponent<SpriteRenderer>()->color.a = 0.3f;
  ExpectVec(LTAnimationController::ValueTo(sprite, fade), {0.3f, 1, 1});

  GameObject* bare = GameObject::Create("Bare");
  ExpectVec(LTAnimationController::ValueTo(bare, fade), {1, 1, 1});
  EXPECT_EQ(log.Count(LogLevel::Warning, "No available alpha in Bare to return."), 1);

  LTAnimationData from = fade;
  from.ValueFromUsedEnum = ValueUsed::Custom;
  from.ValueFrom = {0.1f, 0, 0};
  ExpectVec(LTAnimationController::ChangeObjValueFrom(panel->gameObject(), from, true), {0.7f, 1, 1});
  EXPECT_FLOAT_EQ(cg->alpha, 0.1f);
  ExpectVec(LTAnimationController::ChangeObjValueFrom(sprite, from, true), {0.3f, 1, 1});
  EXPECT_EQ(log.Count(LogLevel::Warning, "No available alpha in Sprite to be change"), 1);
  ExpectVec(LTAnimationController::ChangeObjValueFrom(nullptr, from, true), {1, 1, 1});

  RectTransform* label = Place("Label", canvas, {0, 0});
  auto* text = Add<Text>(label);
  LTAnimationData out = Preset(AnimationType::Alpha, {0, 0, 0}, 0.2f);
  LTAnimationController::Animate(label->gameObject(), &out);
  Seconds(0.25f);
  EXPECT_FLOAT_EQ(text->color.a, 0);
}

TEST_F(LTAnimationTest, IgnoreTimeScaleDecidesWhetherAPausedGameAnimates) {
  RectTransform* a = Element();
  RectTransform* b = Place("Other", canvas, {0, 0});
  LTAnimationData shrink = Preset(AnimationType::Scale, {0.5f, 0.5f, 0.5f}, 0.2f, 0.1f);
  LTAnimationData realTime = shrink;
  realTime.IgnoreTimeScale = true;
  Time::SetTimeScale(0);
  LTAnimationController::Animate(a->gameObject(), &shrink);
  LTAnimationController::Animate(b->gameObject(), &realTime);
  Seconds(0.4f);
  ExpectVec(a->transform()->localScale(), {1, 1, 1});
  ExpectVec(b->transform()->localScale(), {0.5f, 0.5f, 0.5f});
}

// Cancelling first stops what the object was doing, with or without its completions.
TEST_F(LTAnimationTest, CancelFirstStopsRunningTweens) {
  RectTransform* panel = Element();
  int completions = 0;
  tweens().Scale(panel->gameObject(), {3, 3, 3}, 1).SetOnComplete([&] { ++completions; });
  LTAnimationData d = Preset(AnimationType::LocalMovement, {0, 0, 0}, 0.1f);
  LTAnimationController::Animate(panel->gameObject(), &d, true, true);
  EXPECT_EQ(completions, 1);
  tweens().Scale(panel->gameObject(), {3, 3, 3}, 1).SetOnComplete([&] { ++completions; });
  LTAnimationController::Animate(panel->gameObject(), &d, true, false);
  Seconds(1.2f);
  EXPECT_EQ(completions, 1);
  EXPECT_LT(panel->transform()->localScale().x, 3);
}

TEST_F(LTAnimationTest, PhaseCallbacksFollowDelayAndDuration) {
  RectTransform* panel = Element();
  std::vector<std::string> phases;
  LTAnimationData d = Preset(AnimationType::Scale, {2, 2, 2}, 0.5f, 0.3f);
  Vector3 scaleAtDone{0, 0, 0};
  LTAnimationController::AnimateWithEvents(
      panel->gameObject(), &d, [&] { phases.push_back("init"); }, [&] { phases.push_back("start"); },
      [&] {
        phases.push_back("done");
        scaleAtDone = panel->transform()->localScale();
      });
  EXPECT_EQ(phases, std::vector<std::string>{"init"});
  Seconds(0.25f);
  EXPECT_EQ(phases.size(), 1u);
  Seconds(0.1f);
  EXPECT_EQ(phases, (std::vector<std::string>{"init", "start"}));
  Seconds(0.4f);
  EXPECT_EQ(phases.size(), 2u);
  Seconds(0.15f);
  EXPECT_EQ(phases, (std::vector<std::string>{"init", "start", "done"}));
  ExpectVec(scaleAtDone, {2, 2, 2});  // the animation had finished

  // Gone before its phases: no callbacks.
  phases.clear();
  LTAnimationController::AnimateWithEvents(
      panel->gameObject(), &d, {}, [&] { phases.push_back("start"); }, [&] { phases.push_back("done"); });
  world->Destroy(panel->gameObject());
  Seconds(1);
  EXPECT_TRUE(phases.empty());
}

TEST_F(LTAnimationTest, ArraysPlayTogetherAndReportAfterTheLongest) {
  RectTransform* panel = Element({0, 0});
  auto* cg = Add<CanvasGroup>(panel);
  std::vector<LTAnimationData> both = {Preset(AnimationType::Scale, {2, 2, 2}, 0.2f, 0.1f),
                                       Preset(AnimationType::Alpha, {0.5f, 0, 0}, 0.6f, 0.2f)};
  int starts = 0, dones = 0;
  LTAnimationController::AnimateArrayWithEvents(panel->gameObject(), both, {}, [&] { ++starts; }, [&] { ++dones; });
  EXPECT_EQ(starts, 0);  // after the first entry's delay
  Seconds(0.15f);
  EXPECT_EQ(starts, 1);
  Seconds(0.5f);
  ExpectVec(panel->transform()->localScale(), {2, 2, 2});
  EXPECT_EQ(dones, 0);
  Seconds(0.25f);
  EXPECT_EQ(dones, 1);
  EXPECT_FLOAT_EQ(cg->alpha, 0.5f);

  // The asset form skips missing entries and reports its start at once.
  LTAnimationDataAsset asset;
  asset.LTAnimData = Preset(AnimationType::LocalMovement, {0, 40, 0}, 0.2f);
  starts = 0;
  LTAnimationController::AnimateArrayWithEvents(panel->gameObject(), {Ref<LTAnimationDataAsset>(), &asset}, {},
                                                [&] { ++starts; }, {});
  EXPECT_EQ(starts, 1);
  Seconds(0.3f);
  EXPECT_EQ(panel->anchoredPosition, Vector2(0, 40));
  LTAnimationController::AnimateArrayWithEvents(panel->gameObject(), std::vector<LTAnimationData>{}, {}, {}, {});
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

// A copy is its own: changing it leaves the preset as it was.
TEST_F(LTAnimationTest, CopyIsIndependent) {
  LTAnimationData d = Preset(AnimationType::Alpha, {1, 0, 0}, 0.5f, 0.1f);
  d.Easing = Ease::InOutBack;
  LTAnimationData c = d.CopyData();
  EXPECT_EQ(c.Easing, Ease::InOutBack);
  EXPECT_FLOAT_EQ(c.StartDelay, 0.1f);
  c.Duration = 3;
  c.ValueTo.x = 0;
  EXPECT_FLOAT_EQ(d.Duration, 0.5f);
  EXPECT_FLOAT_EQ(d.ValueTo.x, 1);
}

}  // namespace
}  // namespace nk::test
