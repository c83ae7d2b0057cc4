// Gradient evaluation: the keys around t are found by a scan, so unsorted data works too.
#include "platform/render/gradient.h"

#include <cmath>

namespace nk {

namespace {

// Index of the last key at or before t and of the first key at or after t (-1 when none).
template <class K>
void Bracket(const std::vector<K>& keys, float t, int& lo, int& hi) {
  lo = hi = -1;
  for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
    float kt = keys[static_cast<size_t>(i)].time;
    if (kt <= t && (lo < 0 || kt >= keys[static_cast<size_t>(lo)].time)) lo = i;
    if (kt >= t && (hi < 0 || kt < keys[static_cast<size_t>(hi)].time)) hi = i;
  }
}

// Weight of `hi` between the two keys' times.
template <class K>
float Weight(const K& a, const K& b, float t) {
  float span = b.time - a.time;
  return span > 0 ? (t - a.time) / span : 0.0f;
}

}  // namespace

void GradientColorKey::Reflect(TypeBuilder<GradientColorKey>& t) {
  t.Field("color", &GradientColorKey::color);
  t.Field("time", &GradientColorKey::time);
}

void GradientAlphaKey::Reflect(TypeBuilder<GradientAlphaKey>& t) {
  t.Field("alpha", &GradientAlphaKey::alpha);
  t.Field("time", &GradientAlphaKey::time);
}

Gradient::Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas, GradientMode m)
    : colorKeys(std::move(colors)), alphaKeys(std::move(alphas)), mode(m) {}

Color Gradient::Evaluate(float t) const {
  t = std::isnan(t) ? 0.0f : math::Clamp01(t);
  Color out = Color::White();

  int lo, hi;
  Bracket(colorKeys, t, lo, hi);
  if (lo >= 0 || hi >= 0) {
    const GradientColorKey* a = lo >= 0 ? &colorKeys[static_cast<size_t>(lo)] : nullptr;
    const GradientColorKey* b = hi >= 0 ? &colorKeys[static_cast<size_t>(hi)] : nullptr;
    const GradientColorKey* pick;
    if (!a) pick = b;
    else if (!b) pick = a;
    else if (mode == GradientMode::Fixed) pick = b;
    else pick = nullptr;
    if (pick) {
      out = pick->color;
    } else {
      float w = Weight(*a, *b, t);
      out = Lerp(a->color, b->color, w);
    }
  }

  out.a = 1.0f;
  Bracket(alphaKeys, t, lo, hi);
  if (lo >= 0 || hi >= 0) {
    const GradientAlphaKey* a = lo >= 0 ? &alphaKeys[static_cast<size_t>(lo)] : nullptr;
    const GradientAlphaKey* b = hi >= 0 ? &alphaKeys[static_cast<size_t>(hi)] : nullptr;
    if (!a) out.a = b->alpha;
    else if (!b) out.a = a->alpha;
    else if (mode == GradientMode::Fixed) out.a = b->alpha;
    else out.a = math::Lerp(a->alpha, b->alpha, Weight(*a, *b, t));
  }
  return out;
}

void Gradient::Reflect(TypeBuilder<Gradient>& t) {
  t.Field("colorKeys", &Gradient::colorKeys);
  t.Default("alphaKeys", &Gradient::alphaKeys);
  t.Default("mode", &Gradient::mode);
}

}  // namespace nk
