// Animation curves: keys with in and out tangents, evaluated as cubic Hermite segments.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"

namespace nk {

struct Keyframe {
  static constexpr std::string_view StaticTypeName() { return "Keyframe"; }
  float time = 0;
  float value = 0;
  // Slopes (value per unit of time) arriving at and leaving the key; an infinite one makes
  // the segment a step that holds the earlier key's value.
  float inTangent = 0;
  float outTangent = 0;

  Keyframe() = default;
  Keyframe(float t, float v, float in = 0, float out = 0) : time(t), value(v), inTangent(in), outTangent(out) {}
  static void Reflect(TypeBuilder<Keyframe>& t);
};

// What a curve does before its first key and after its last.
enum class CurveWrap { Clamp, Loop, PingPong };
NK_DESCRIBE_ENUM(CurveWrap, Clamp, Loop, PingPong)

class AnimationCurve {
 public:
  static constexpr std::string_view StaticTypeName() { return "AnimationCurve"; }
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> k) : keys(std::move(k)) {}

  // Keys may come in any order; evaluation sorts a copy when they are not sorted.
  std::vector<Keyframe> keys;
  CurveWrap preWrapMode = CurveWrap::Clamp;
  CurveWrap postWrapMode = CurveWrap::Clamp;

  // 0 without keys; the key's value with one key. A non-number reads as the first key.
  float Evaluate(float t) const;
  // Sorts the keys and inserts in time order; returns the index, or -1 when a key already has
  // that time.
  int AddKey(const Keyframe& k);
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Time of the last key minus that of the first.
  float duration() const;

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends (zero tangents): a smooth S.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  static void Reflect(TypeBuilder<AnimationCurve>& t);
};

}  // namespace nk
