// Colour gradients over 0..1: colour keys and alpha keys evaluated separately (day colours, fades).
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

enum class GradientMode { Blend, Fixed };
NK_DESCRIBE_ENUM(GradientMode, Blend, Fixed)

struct GradientColorKey {
  static constexpr std::string_view StaticTypeName() { return "GradientColorKey"; }
  Color color = Color::White();  // alpha comes from the alpha keys
  float time = 0;
  static void Reflect(TypeBuilder<GradientColorKey>& t);
};

struct GradientAlphaKey {
  static constexpr std::string_view StaticTypeName() { return "GradientAlphaKey"; }
  float alpha = 1;
  float time = 0;
  static void Reflect(TypeBuilder<GradientAlphaKey>& t);
};

class Gradient {
 public:
  static constexpr std::string_view StaticTypeName() { return "Gradient"; }
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
           GradientMode m = GradientMode::Blend);

  // Keys may come in any order. Without colour keys the colour is white, without alpha keys
  // the alpha is 1.
  std::vector<GradientColorKey> colorKeys;
  std::vector<GradientAlphaKey> alphaKeys;
  // Blend interpolates between neighbouring keys; Fixed takes the first key at or after t.
  GradientMode mode = GradientMode::Blend;

  // t is clamped to 0..1 (a non-number reads as 0).
  Color Evaluate(float t) const;

  static void Reflect(TypeBuilder<Gradient>& t);
};

}  // namespace nk
