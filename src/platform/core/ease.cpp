// The easing equations.
#include "platform/core/ease.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/core/reflect.h"

namespace nk {
namespace {

constexpr float PI_F = 3.14159265358979f;

float OutBounce(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

constexpr std::pair<Ease, std::string_view> NAMES[] = {
    {Ease::Linear, "linear"},
    {Ease::InQuad, "easeInQuad"}, {Ease::OutQuad, "easeOutQuad"}, {Ease::InOutQuad, "easeInOutQuad"},
    {Ease::InCubic, "easeInCubic"}, {Ease::OutCubic, "easeOutCubic"}, {Ease::InOutCubic, "easeInOutCubic"},
    {Ease::InQuart, "easeInQuart"}, {Ease::OutQuart, "easeOutQuart"}, {Ease::InOutQuart, "easeInOutQuart"},
    {Ease::InQuint, "easeInQuint"}, {Ease::OutQuint, "easeOutQuint"}, {Ease::InOutQuint, "easeInOutQuint"},
    {Ease::InSine, "easeInSine"}, {Ease::OutSine, "easeOutSine"}, {Ease::InOutSine, "easeInOutSine"},
    {Ease::InExpo, "easeInExpo"}, {Ease::OutExpo, "easeOutExpo"}, {Ease::InOutExpo, "easeInOutExpo"},
    {Ease::InCirc, "easeInCirc"}, {Ease::OutCirc, "easeOutCirc"}, {Ease::InOutCirc, "easeInOutCirc"},
    {Ease::InBounce, "easeInBounce"}, {Ease::OutBounce, "easeOutBounce"}, {Ease::InOutBounce, "easeInOutBounce"},
    {Ease::InBack, "easeInBack"}, {Ease::OutBack, "easeOutBack"}, {Ease::InOutBack, "easeInOutBack"},
    {Ease::InElastic, "easeInElastic"}, {Ease::OutElastic, "easeOutElastic"}, {Ease::InOutElastic, "easeInOutElastic"},
    {Ease::Spring, "easeSpring"}, {Ease::Punch, "punch"}, {Ease::Shake, "easeShake"},
};

}  // namespace

float EvaluateEase(Ease e, float t) {
  if (t <= 0) return (e == Ease::Punch || e == Ease::Shake) ? 0.0f : 0.0f;
  if (t >= 1) return (e == Ease::Punch || e == Ease::Shake) ? 0.0f : 1.0f;
  const float s = 1.70158f;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
    case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
    case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = t - 1; return 1 - 8 * u * u * u * u; }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: { float u = t - 1; return 1 + u * u * u * u * u; }
    case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; float u = t - 1; return 1 + 16 * u * u * u * u * u; }
    case Ease::InSine: return 1 - std::cos(t * PI_F / 2);
    case Ease::OutSine: return std::sin(t * PI_F / 2);
    case Ease::InOutSine: return -0.5f * (std::cos(PI_F * t) - 1);
    case Ease::InExpo: return std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
    case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t)) : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
    case Ease::InBounce: return 1 - OutBounce(1 - t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return t < 0.5f ? 0.5f * (1 - OutBounce(1 - 2 * t)) : 0.5f * OutBounce(2 * t - 1) + 0.5f;
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: { float u = t - 1; return u * u * ((s + 1) * u + s) + 1; }
    case Ease::InOutBack: {
      float s2 = s * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s2 + 1) * u - s2));
      u -= 2;
      return 0.5f * (u * u * ((s2 + 1) * u + s2) + 2);
    }
    case Ease::InElastic: { float u = t - 1; return -std::pow(2.0f, 10 * u) * std::sin((u - 0.075f) * (2 * PI_F) / 0.3f); }
    case Ease::OutElastic: return std::pow(2.0f, -10 * t) * std::sin((t - 0.075f) * (2 * PI_F) / 0.3f) + 1;
    case Ease::InOutElastic: {
      float u = t * 2 - 1;
      if (u < 0) return -0.5f * std::pow(2.0f, 10 * u) * std::sin((u - 0.1125f) * (2 * PI_F) / 0.45f);
      return std::pow(2.0f, -10 * u) * std::sin((u - 0.1125f) * (2 * PI_F) / 0.45f) * 0.5f + 1;
    }
    case Ease::Spring:
      return (std::sin(t * PI_F * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    case Ease::Punch: return std::sin(t * PI_F * 3) * (1 - t);
    case Ease::Shake: return std::sin(t * PI_F * 8) * (1 - t);
  }
  return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
  for (const auto& [e, n] : NAMES)
    if (n == name) return e;
  return std::nullopt;
}

const EnumInfo& NkDescribeEnum(Ease*) {
  static const EnumInfo info = [] {
    EnumInfo e;
    e.name = "Ease";
    for (const auto& [x, n] : NAMES) e.values.emplace_back(std::string(n), static_cast<int>(x));
    return e;
  }();
  return info;
}

std::string_view EaseName(Ease e) {
  for (const auto& [x, n] : NAMES)
    if (x == e) return n;
  return "linear";
}

}  // namespace nk
