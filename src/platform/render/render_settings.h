// Scene-wide lighting: ambient sky, equator and ground colours, the sky material (whose float
// "_CubemapTransition" blends day and night), the sun and fog. One set per world, reached with
// RenderSettings::Current(); a scene sets its own through a SceneRenderSettings component.
#pragma once
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"
#include "platform/render/light.h"
#include "platform/render/material.h"

namespace nk {

enum class AmbientMode { Skybox, Trilight, Flat };
NK_DESCRIBE_ENUM(AmbientMode, Skybox, Trilight, Flat)

enum class FogMode { Linear, Exponential, ExponentialSquared };
NK_DESCRIBE_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

struct RenderSettings {
  static constexpr std::string_view StaticTypeName() { return "RenderSettings"; }
  static constexpr std::string_view CUBEMAP_TRANSITION = "_CubemapTransition";

  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSkyColor{0.212f, 0.227f, 0.259f};
  Color ambientEquatorColor{0.114f, 0.125f, 0.133f};
  Color ambientGroundColor{0.047f, 0.043f, 0.035f};
  float ambientIntensity = 1;
  Ref<Material> skybox;
  Ref<Light> sun;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.5f, 0.5f, 0.5f};
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  // The settings of the current world.
  static RenderSettings& Current();

  static void Reflect(TypeBuilder<RenderSettings>& t);
};

}  // namespace nk
