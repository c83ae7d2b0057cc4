// What one camera sees this frame, as plain data for the GL renderer: the renderers it draws
// (with their GL model matrices and per-slot colours, textures and surface), the outlined ones,
// the sun, ambient colours, lamps, fog and the sky. Built without any GL, so tests check it.
#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/render/camera.h"
#include "platform/render/outline.h"
#include "platform/render/render_settings.h"
#include "platform/render/render_types.h"

namespace nk {
class Mesh;
class Renderer;
class Texture;
class World;
}  // namespace nk

namespace nk::desktop {

struct DrawSlot {
  const Mesh* mesh = nullptr;  // null for a sprite quad
  int subMesh = 0;
  Color color = Color::White();
  const Texture* texture = nullptr;
  Vector2 textureScale{1, 1};
  Vector2 textureOffset{0, 0};
  Color emission = Color::Black();
  float smoothness = 0.3f;
  bool unlit = false;
  bool transparent = false;
  bool cutout = false;
};

struct DrawItem {
  const Renderer* renderer = nullptr;
  Matrix4 model{1.0f};  // GL space
  Bounds bounds;        // scene space
  float distance = 0;   // from the eye, for sorting
  bool castsShadow = true;
  // False for items only the shadow pass draws (off screen, or shadows-only renderers).
  bool visible = true;
  bool transparent = false;  // any slot
  std::vector<DrawSlot> slots;
};

struct OutlineDraw {
  Color color;
  float width = 2;  // pixels
  OutlineMode mode = OutlineMode::OutlineAll;
  std::vector<size_t> items;  // into SceneView::items
};

struct LampLight {
  Vector3 position;  // GL
  Color color;       // times intensity
  float range = 10;
};

struct SkyColors {
  Color top, horizon, ground;
  float night = 0;  // how far the sky has turned to night, 0..1 ("_CubemapTransition")
};

struct SceneLighting {
  bool hasSun = false;
  Vector3 sunDirection{0, -1, 0};  // GL, the way the light travels
  Color sunColor = Color::Black();  // times intensity
  float shadowStrength = 1;
  bool sunShadows = false;
  AmbientMode ambientMode = AmbientMode::Trilight;
  Color ambientSky, ambientEquator, ambientGround;
  bool fog = false;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor;
  float fogDensity = 0.01f, fogStart = 0, fogEnd = 300;
  SkyColors sky;
  std::vector<LampLight> lamps;
};

struct SceneView {
  const Camera* camera = nullptr;
  Matrix4 view{1.0f}, projection{1.0f};  // GL
  Vector3 eye{0, 0, 0};                  // GL
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color background;
  // Opaque items first from near to far, then transparent ones from far to near.
  std::vector<DrawItem> items;
  size_t firstTransparent = 0;
  std::vector<OutlineDraw> outlines;
  SceneLighting lighting;
};

struct ViewOptions {
  float aspect = 16.0f / 9.0f;
  int maxLamps = 4;
  bool shadows = true;
};

// The sky of the current RenderSettings' sky material: colours "_DayTop", "_DayHorizon",
// "_NightTop", "_NightHorizon", "_Ground", "_NightGround" (or one "_DayColor"/"_NightColor" each;
// defaults for any it lacks), blended by its float "_CubemapTransition" (0 day, 1 night).
SkyColors SkyFrom(const RenderSettings& settings);

SceneView BuildSceneView(World& world, const Camera& camera, const ViewOptions& options);

}  // namespace nk::desktop
