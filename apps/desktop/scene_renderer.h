// The OpenGL renderer of a SceneView: the sun's shadow map, the sky, opaque and transparent
// surfaces, the outline highlight and particles, drawn at a render scale into an offscreen
// image that is then stretched over the window.
#pragma once
#include <epoxy/gl.h>

#include <utility>
#include <vector>

#include "gl_program.h"
#include "gl_resources.h"
#include "particle_simulator.h"
#include "scene_view.h"

namespace nk {
class RenderPipelineAsset;
}

namespace nk::desktop {

// What a quality level spends: the built-in defaults or the active RenderPipelineAsset.
struct RenderQuality {
  bool shadows = true;
  int shadowMapSize = 2048;
  float shadowDistance = 40;
  int maxLamps = 4;
  float renderScale = 1;  // times the render-scale setting
  bool particles = true;
  bool outlines = true;
  bool fog = true;
};
// Low (0) spends less: no shadows, one lamp, three quarters of the pixels. A pipeline asset, when
// the game set one, gives its own shadows, distance, lamps and scale.
RenderQuality QualityFor(int level, const RenderPipelineAsset* pipeline = nullptr);

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int items = 0;
  int particles = 0;
  int width = 0, height = 0;  // of the 3D image
};

class SceneRenderer {
 public:
  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Compiles the programs; false (logged) when the driver refuses one.
  bool Init();
  // The 3D image size for a window and scale (at least one pixel each way).
  static void ImageSize(int windowW, int windowH, float scale, int& w, int& h);
  // Draws the view into the bound window framebuffer of windowW x windowH pixels.
  void Render(const SceneView& view, const std::vector<Billboard>& particles, int windowW, int windowH, float scale,
              const RenderQuality& quality);
  // Clears the window when there is no camera to draw.
  void RenderNothing(int windowW, int windowH);

  GlResources& resources() { return resources_; }
  const RenderStats& stats() const { return stats_; }

 private:
  struct ParticleVertex {
    float center[3];
    float corner[2];
    float size;
    float color[4];
  };
  struct Target {
    GLuint fbo = 0, color = 0, depth = 0;
    int width = 0, height = 0;
  };
  void EnsureTargets(int w, int h, int shadowSize);
  void FreeTargets();
  Matrix4 ShadowMatrix(const SceneView& view, float distance, int size) const;
  void ShadowPass(const SceneView& view, const Matrix4& lightViewProj, int size);
  void SkyPass(const SceneView& view);
  void SurfacePass(const SceneView& view, const Matrix4& lightViewProj, bool shadows, int maxLamps, bool fog,
                   bool transparent);
  void DrawItemSlots(GlProgram& p, const DrawItem& item, bool surfaces);
  void OutlinePass(const SceneView& view, int windowH);
  // The image rectangle (x, y, w, h) an outline can touch; false when it may cover all of it.
  bool ScreenBox(const SceneView& view, const OutlineDraw& o, float pad, int box[4]) const;
  void ParticlePass(const SceneView& view, const std::vector<Billboard>& particles);
  void Blit(int windowW, int windowH);

  GlProgram lit_, depth_, mask_, sky_, outline_, particle_;
  GlResources resources_;
  Target scene_, mask_target_;
  GLuint shadowFbo_ = 0, shadowMap_ = 0;
  int shadowSize_ = 0;
  GLuint emptyVao_ = 0;
  GLuint particleVao_ = 0, particleVbo_ = 0;
  GLuint dotTexture_ = 0;
  std::vector<std::pair<float, const Billboard*>> particleOrder_;
  std::vector<ParticleVertex> particleVerts_;
  RenderStats stats_;
};

}  // namespace nk::desktop
