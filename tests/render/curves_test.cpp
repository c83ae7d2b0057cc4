// Gradient and animation-curve evaluation at keys, between keys and outside them, and both set
// through their field tables as data would.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/reflect.h"
#include "platform/render/animation_curve.h"
#include "platform/render/gradient.h"
#include "support/near.h"

namespace nk {
namespace {

using test::Near;

// A day's ambient sky: dark at midnight, blue at noon, orange at dusk, dark again.
Gradient DaySky() {
  return Gradient({{{0.1f, 0.1f, 0.2f}, 0.0f}, {{0.4f, 0.6f, 1.0f}, 0.5f}, {{1.0f, 0.5f, 0.2f}, 0.75f},
                   {{0.1f, 0.1f, 0.2f}, 1.0f}},
                  {{1.0f, 0.0f}, {0.0f, 1.0f}});
}

TEST(GradientTest, EvaluatesAtKeysBetweenThemAndOutside) {
  Gradient g = DaySky();
  struct Case {
    float t;
    Color expected;
  } cases[] = {
      {0.0f, {0.1f, 0.1f, 0.2f, 1.0f}},
      {0.5f, {0.4f, 0.6f, 1.0f, 0.5f}},
      {0.75f, {1.0f, 0.5f, 0.2f, 0.25f}},
      {0.25f, {0.25f, 0.35f, 0.6f, 0.75f}},     // halfway between the first two
      {0.625f, {0.7f, 0.55f, 0.6f, 0.375f}},    // halfway between noon and dusk
      {-1.0f, {0.1f, 0.1f, 0.2f, 1.0f}},        // clamped
      {2.0f, {0.1f, 0.1f, 0.2f, 0.0f}},
      {std::numeric_limits<float>::quiet_NaN(), {0.1f, 0.1f, 0.2f, 1.0f}},
  };
  for (const Case& c : cases) EXPECT_TRUE(Near(g.Evaluate(c.t), c.expected)) << "t = " << c.t;
}

TEST(GradientTest, KeysInAnyOrderGiveTheSameColours) {
  Gradient sorted = DaySky();
  Gradient shuffled = sorted;
  std::swap(shuffled.colorKeys[0], shuffled.colorKeys[2]);
  std::swap(shuffled.alphaKeys[0], shuffled.alphaKeys[1]);
  for (float t = 0; t <= 1.0f; t += 0.05f) EXPECT_TRUE(Near(shuffled.Evaluate(t), sorted.Evaluate(t))) << t;
}

TEST(GradientTest, FixedModeTakesTheNextKeyAndEmptyKeysAreWhite) {
  Gradient g = DaySky();
  g.mode = GradientMode::Fixed;
  // Alpha keys at 0 and 1: past 0 the next one is the transparent end.
  EXPECT_TRUE(Near(g.Evaluate(0.0f), {0.1f, 0.1f, 0.2f, 1.0f}));
  EXPECT_TRUE(Near(g.Evaluate(0.3f), {0.4f, 0.6f, 1.0f, 0.0f}));
  EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.4f, 0.6f, 1.0f, 0.0f}));
  EXPECT_TRUE(Near(g.Evaluate(0.51f), {1.0f, 0.5f, 0.2f, 0.0f}));
  EXPECT_TRUE(Near(Gradient().Evaluate(0.4f), Color::White()));
  Gradient one({{Color::Red(), 0.3f}}, {});
  EXPECT_TRUE(Near(one.Evaluate(0.0f), Color::Red()));
  EXPECT_TRUE(Near(one.Evaluate(1.0f), Color::Red()));
}

TEST(AnimationCurveTest, HermiteSegmentsThroughKeysWithTheirTangents) {
  // Slope 2 leaving (0, 0), slope 0 arriving at (1, 1): the curve is 3s^2 - 2s^3 + 2(s^3 - 2s^2 + s).
  AnimationCurve c({Keyframe(0, 0, 0, 2), Keyframe(1, 1, 0, 0), Keyframe(3, 0, -1, 0)});
  struct Case {
    float t, expected;
  } cases[] = {
      {0.0f, 0.0f},
      {1.0f, 1.0f},
      {3.0f, 0.0f},
      // Halfway along each segment, worked out by hand.
      {0.5f, 0.75f},
      // Second segment, dt = 2, slopes 0 and -1: 0.5 × 1 + 0.5 × 0 + (-0.125) × 2 × (-1).
      {2.0f, 0.75f},
      {-5.0f, 0.0f},   // clamped before
      {10.0f, 0.0f},   // clamped after
  };
  for (const Case& k : cases) EXPECT_NEAR(c.Evaluate(k.t), k.expected, 1e-5f) << "t = " << k.t;
  EXPECT_NEAR(c.Evaluate(0.001f) / 0.001f, 2.0f, 1e-2f) << "leaves the first key at its out tangent";
}

TEST(AnimationCurveTest, HelpersWrapModesStepsAndOrder) {
  AnimationCurve line = AnimationCurve::Linear(0, 1, 2, 0);
  EXPECT_NEAR(line.Evaluate(0.5f), 0.75f, 1e-6f);
  EXPECT_NEAR(line.Evaluate(1.5f), 0.25f, 1e-6f);

  AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);  // smoothstep

  AnimationCurve loop = AnimationCurve::Linear(0, 0, 1, 1);
  loop.postWrapMode = CurveWrap::Loop;
  loop.preWrapMode = CurveWrap::PingPong;
  EXPECT_NEAR(loop.Evaluate(2.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(loop.Evaluate(-0.25f), 0.25f, 1e-5f);
  EXPECT_NEAR(loop.Evaluate(-1.25f), 0.75f, 1e-5f);

  AnimationCurve step({Keyframe(0, 1, 0, INFINITY), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

  AnimationCurve shuffled({Keyframe(1, 1), Keyframe(0, 0)});
  EXPECT_NEAR(shuffled.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_EQ(shuffled.AddKey(0.5f, 9), 1) << "inserted in time order";
  EXPECT_EQ(shuffled.AddKey(0.5f, 3), -1) << "a key at that time exists";
  EXPECT_EQ(AnimationCurve().Evaluate(3), 0.0f);
  EXPECT_EQ(AnimationCurve({Keyframe(2, 7)}).Evaluate(-1), 7.0f);
  EXPECT_EQ(line.Evaluate(std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

// Data fills both through their field tables (lists of key records); the loader does exactly this.
TEST(CurveFieldTableTest, DataCanSetKeysThroughTheFieldTable) {
  const TypeInfo& gi = StructInfoOf<Gradient>();
  Gradient g;
  const FieldInfo* colorKeys = gi.FindField("colorKeys");
  ASSERT_NE(colorKeys, nullptr);
  ASSERT_EQ(colorKeys->type->kind, FieldKind::List);
  void* list = colorKeys->address(&g);
  colorKeys->type->listResize(list, 2);
  const TypeInfo& ki = *colorKeys->type->element->structInfo;
  for (size_t i = 0; i < 2; ++i) {
    void* key = colorKeys->type->listAt(list, i);
    ASSERT_TRUE(FieldText::Parse(*ki.FindField("color")->type, ki.FindField("color")->address(key),
                                 i == 0 ? "0 0 0 1" : "1 1 1 1"));
    ASSERT_TRUE(FieldText::Parse(*ki.FindField("time")->type, ki.FindField("time")->address(key), i == 0 ? "0" : "1"));
  }
  EXPECT_TRUE(Near(g.Evaluate(0.5f), {0.5f, 0.5f, 0.5f, 1}));
  EXPECT_TRUE(gi.FindField("alphaKeys")->hasDefault);
  EXPECT_FALSE(gi.FindField("colorKeys")->hasDefault);

  const TypeInfo& ci = StructInfoOf<AnimationCurve>();
  AnimationCurve c;
  const FieldInfo* keys = ci.FindField("keys");
  ASSERT_NE(keys, nullptr);
  keys->type->listResize(keys->address(&c), 2);
  const TypeInfo& kf = *keys->type->element->structInfo;
  auto set = [&](size_t i, const char* field, const char* text) {
    void* key = keys->type->listAt(keys->address(&c), i);
    ASSERT_TRUE(FieldText::Parse(*kf.FindField(field)->type, kf.FindField(field)->address(key), text));
  };
  set(0, "time", "0");
  set(0, "value", "0");
  set(1, "time", "2");
  set(1, "value", "4");
  set(0, "outTangent", "2");
  set(1, "inTangent", "2");
  EXPECT_NEAR(c.Evaluate(1), 2, 1e-5f);
  EXPECT_TRUE(kf.FindField("inTangent")->hasDefault);
}

}  // namespace
}  // namespace nk
