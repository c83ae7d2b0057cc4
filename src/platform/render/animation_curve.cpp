// Hermite evaluation of animation curves, with clamp, loop and ping-pong outside the keys.
#include "platform/render/animation_curve.h"

#include <algorithm>
#include <cmath>

namespace nk {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

// Brings t into [start, end] by the wrap mode of the side it falls on.
float Wrap(float t, float start, float end, CurveWrap mode) {
  float len = end - start;
  if (len <= 0) return start;
  switch (mode) {
    case CurveWrap::Clamp: return std::clamp(t, start, end);
    case CurveWrap::Loop: {
      float r = std::fmod(t - start, len);
      if (r < 0) r += len;
      return start + r;
    }
    case CurveWrap::PingPong: {
      float r = std::fmod(t - start, 2 * len);
      if (r < 0) r += 2 * len;
      return start + (r <= len ? r : 2 * len - r);
    }
  }
  return std::clamp(t, start, end);
}

float EvaluateSorted(const std::vector<Keyframe>& k, float t, CurveWrap pre, CurveWrap post) {
  const Keyframe& first = k.front();
  const Keyframe& last = k.back();
  if (k.size() == 1) return first.value;
  if (t < first.time) t = Wrap(t, first.time, last.time, pre);
  else if (t > last.time) t = Wrap(t, first.time, last.time, post);
  if (!std::isfinite(t)) return first.value;

  // Segment [i-1, i] with k[i-1].time <= t < k[i].time; t == last.time uses the last segment.
  auto it = std::upper_bound(k.begin(), k.end(), t, [](float v, const Keyframe& key) { return v < key.time; });
  size_t i = static_cast<size_t>(it - k.begin());
  if (i >= k.size()) i = k.size() - 1;
  if (i == 0) i = 1;
  const Keyframe& a = k[i - 1];
  const Keyframe& b = k[i];
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return t >= b.time ? b.value : a.value;

  float s = (t - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace

void Keyframe::Reflect(TypeBuilder<Keyframe>& t) {
  t.Field("time", &Keyframe::time);
  t.Field("value", &Keyframe::value);
  t.Default("inTangent", &Keyframe::inTangent);
  t.Default("outTangent", &Keyframe::outTangent);
}

float AnimationCurve::Evaluate(float t) const {
  if (keys.empty()) return 0;
  if (std::isnan(t)) t = -INFINITY;  // reads as the start under Clamp
  if (std::is_sorted(keys.begin(), keys.end(), ByTime)) {
    if (std::isinf(t) && keys.size() > 1) return t < 0 ? keys.front().value : keys.back().value;
    return EvaluateSorted(keys, t, preWrapMode, postWrapMode);
  }
  std::vector<Keyframe> sorted = keys;
  std::stable_sort(sorted.begin(), sorted.end(), ByTime);
  if (std::isinf(t) && sorted.size() > 1) return t < 0 ? sorted.front().value : sorted.back().value;
  return EvaluateSorted(sorted, t, preWrapMode, postWrapMode);
}

int AnimationCurve::AddKey(const Keyframe& k) {
  for (const Keyframe& e : keys)
    if (e.time == k.time) return -1;
  if (!std::is_sorted(keys.begin(), keys.end(), ByTime)) std::stable_sort(keys.begin(), keys.end(), ByTime);
  auto it = std::upper_bound(keys.begin(), keys.end(), k, ByTime);
  it = keys.insert(it, k);
  return static_cast<int>(it - keys.begin());
}

float AnimationCurve::duration() const {
  if (keys.size() < 2) return 0;
  auto [lo, hi] = std::minmax_element(keys.begin(), keys.end(), ByTime);
  return hi->time - lo->time;
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

void AnimationCurve::Reflect(TypeBuilder<AnimationCurve>& t) {
  t.Field("keys", &AnimationCurve::keys);
  t.Default("preWrapMode", &AnimationCurve::preWrapMode);
  t.Default("postWrapMode", &AnimationCurve::postWrapMode);
}

}  // namespace nk
