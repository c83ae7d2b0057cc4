// Render passes: shadow map, sky, surfaces, outline, particles, and the stretch to the window.
#include "scene_renderer.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "gl_shaders.h"
#include "gl_space.h"
#include "platform/render/mesh.h"
#include "platform/render/render_pipeline_asset.h"
#include "platform/render/texture.h"
#include "texture_painter.h"

namespace nk::desktop {

namespace {
constexpr int MAX_LAMPS = 8;
// The lamp arrays' uniform names, spelled once rather than built each frame.
constexpr const char* LAMP_POS[MAX_LAMPS] = {"uLampPos[0]", "uLampPos[1]", "uLampPos[2]", "uLampPos[3]",
                                             "uLampPos[4]", "uLampPos[5]", "uLampPos[6]", "uLampPos[7]"};
constexpr const char* LAMP_COLOR[MAX_LAMPS] = {"uLampColor[0]", "uLampColor[1]", "uLampColor[2]", "uLampColor[3]",
                                               "uLampColor[4]", "uLampColor[5]", "uLampColor[6]", "uLampColor[7]"};

// Data colours to the linear light the lit shader adds up (the shader's gamma 2).
Vector3 Linear(const Color& c) {
  auto f = [](float v) { return std::max(v, 0.0f) * std::max(v, 0.0f); };
  return {f(c.r), f(c.g), f(c.b)};
}
}  // namespace

RenderQuality QualityFor(int level, const RenderPipelineAsset* pipeline) {
  RenderQuality q;
  if (level <= 0) {
    q.shadows = false;
    q.maxLamps = 1;
    q.renderScale = 0.75f;
    q.shadowMapSize = 1024;
  }
  if (pipeline) {
    q.shadows = pipeline->shadows;
    q.shadowDistance = std::max(1.0f, pipeline->shadowDistance);
    q.maxLamps = std::clamp(pipeline->maxAdditionalLights, 0, MAX_LAMPS);
    q.renderScale = std::clamp(pipeline->renderScale, 0.25f, 2.0f);
  }
  return q;
}

SceneRenderer::~SceneRenderer() {
  FreeTargets();
  if (shadowFbo_) glDeleteFramebuffers(1, &shadowFbo_);
  if (shadowMap_) glDeleteTextures(1, &shadowMap_);
  if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
  if (particleVao_) glDeleteVertexArrays(1, &particleVao_);
  if (particleVbo_) glDeleteBuffers(1, &particleVbo_);
  if (dotTexture_) glDeleteTextures(1, &dotTexture_);
}

bool SceneRenderer::Init() {
  using namespace shaders;
  bool ok = lit_.Build("lit", LIT_VERTEX, LIT_FRAGMENT) && depth_.Build("depth", DEPTH_VERTEX, DEPTH_FRAGMENT) &&
            mask_.Build("mask", DEPTH_VERTEX, MASK_FRAGMENT) && sky_.Build("sky", SKY_VERTEX, SKY_FRAGMENT) &&
            outline_.Build("outline", FULLSCREEN_VERTEX, OUTLINE_FRAGMENT) &&
            particle_.Build("particles", PARTICLE_VERTEX, PARTICLE_FRAGMENT);
  if (!ok) return false;
  glGenVertexArrays(1, &emptyVao_);
  glGenVertexArrays(1, &particleVao_);
  glGenBuffers(1, &particleVbo_);
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  auto attr = [](GLuint i, int n, size_t off) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, n, GL_FLOAT, GL_FALSE, sizeof(ParticleVertex), reinterpret_cast<void*>(off));
  };
  attr(0, 3, offsetof(ParticleVertex, center));
  attr(1, 2, offsetof(ParticleVertex, corner));
  attr(2, 1, offsetof(ParticleVertex, size));
  attr(3, 4, offsetof(ParticleVertex, color));
  glBindVertexArray(0);
  dotTexture_ = GlResources::Upload(TexturePainter::SoftDot(64), true, false);
  return !CheckGl("renderer init");
}

void SceneRenderer::ImageSize(int windowW, int windowH, float scale, int& w, int& h) {
  if (!(scale > 0)) scale = 1;
  w = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowW) * scale)));
  h = std::max(1, static_cast<int>(std::lround(static_cast<float>(windowH) * scale)));
}

void SceneRenderer::FreeTargets() {
  for (Target* t : {&scene_, &mask_target_}) {
    if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    if (t->color) glDeleteTextures(1, &t->color);
    t->fbo = t->color = 0;
  }
  if (scene_.depth) glDeleteTextures(1, &scene_.depth);
  scene_.depth = mask_target_.depth = 0;
}

void SceneRenderer::EnsureTargets(int w, int h, int shadowSize) {
  if (scene_.width != w || scene_.height != h || !scene_.fbo) {
    FreeTargets();
    auto tex = [](GLint internal, GLenum format, GLenum type, int tw, int th) {
      GLuint id = 0;
      glGenTextures(1, &id);
      glBindTexture(GL_TEXTURE_2D, id);
      glTexImage2D(GL_TEXTURE_2D, 0, internal, tw, th, 0, format, type, nullptr);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      return id;
    };
    scene_.color = tex(GL_RGBA8, GL_RGBA, GL_UNSIGNED_BYTE, w, h);
    scene_.depth = tex(GL_DEPTH24_STENCIL8, GL_DEPTH_STENCIL, GL_UNSIGNED_INT_24_8, w, h);
    mask_target_.color = tex(GL_R8, GL_RED, GL_UNSIGNED_BYTE, w, h);
    // The mask shares the scene's depth, so a visible-only outline can test against the scene.
    mask_target_.depth = scene_.depth;
    for (Target* t : {&scene_, &mask_target_}) {
      glGenFramebuffers(1, &t->fbo);
      glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->color, 0);
      glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, scene_.depth, 0);
      t->width = w;
      t->height = h;
    }
  }
  if (shadowSize > 0 && shadowSize != shadowSize_) {
    if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
    if (shadowMap_) glDeleteTextures(1, &shadowMap_);
    glGenTextures(1, &shadowMap_);
    glBindTexture(GL_TEXTURE_2D, shadowMap_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    float border[4] = {1, 1, 1, 1};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
    glDrawBuffer(GL_NONE);
    glReadBuffer(GL_NONE);
    shadowSize_ = shadowSize;
  }
}

Matrix4 SceneRenderer::ShadowMatrix(const SceneView& view, float distance, int size) const {
  // An orthographic box along the sun around the part of the view nearest the eye.
  Matrix4 invView = glm::inverse(view.view);
  Vector3 forward = -Vector3(invView[2]);
  Vector3 focus = view.eye + forward * (distance * 0.4f);
  float radius = distance * 0.6f;
  Vector3 dir = view.lighting.sunDirection;
  Vector3 up = std::fabs(dir.y) > 0.95f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
  Matrix4 lightView = glm::lookAt(focus - dir * (radius + 60.0f), focus, up);
  // Whole texels only, so the shadows' edges do not crawl as the eye moves.
  float texel = 2 * radius / static_cast<float>(size);
  Vector4 origin = lightView * Vector4(focus, 1);
  Vector2 snap(std::round(origin.x / texel) * texel - origin.x, std::round(origin.y / texel) * texel - origin.y);
  lightView = glm::translate(Matrix4(1.0f), Vector3(snap, 0)) * lightView;
  Matrix4 proj = glm::ortho(-radius, radius, -radius, radius, 0.1f, 2 * radius + 120.0f);
  return proj * lightView;
}

void SceneRenderer::DrawItemSlots(GlProgram& p, const DrawItem& item, bool surfaces) {
  p.Set("uModel", item.model);
  if (surfaces) p.Set("uNormalMatrix", glm::inverseTranspose(glm::mat3(item.model)));
  for (const DrawSlot& s : item.slots) {
    const GpuMesh* gm = s.mesh ? resources_.MeshFor(*s.mesh) : &resources_.Quad();
    if (!gm || s.subMesh >= static_cast<int>(gm->subMeshes.size())) continue;
    auto [start, count] = gm->subMeshes[static_cast<size_t>(s.subMesh)];
    if (!count) continue;
    if (surfaces) {
      p.Set("uColor", s.color);
      GLuint tex = s.texture ? resources_.TextureFor(*s.texture) : 0;
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, tex ? tex : resources_.White());
      p.Set("uUvScaleOffset", Vector4(s.textureScale, s.textureOffset));
      p.Set("uEmission", Linear(s.emission));
      p.Set("uSmoothness", std::clamp(s.smoothness, 0.0f, 1.0f));
      p.Set("uUnlit", s.unlit ? 1 : 0);
      p.Set("uCutout", s.cutout ? 1 : 0);
      // Sprites show from both sides.
      if (!s.mesh) glDisable(GL_CULL_FACE);
    }
    glBindVertexArray(gm->vao);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(start) * sizeof(uint32_t)));
    if (surfaces && !s.mesh) glEnable(GL_CULL_FACE);
    ++stats_.drawCalls;
    stats_.triangles += static_cast<int>(count / 3);
  }
}

void SceneRenderer::ShadowPass(const SceneView& view, const Matrix4& lightViewProj, int size) {
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glViewport(0, 0, size, size);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  // Back faces into the map, which keeps acne off lit faces.
  glCullFace(GL_FRONT);
  depth_.Use();
  depth_.Set("uViewProj", lightViewProj);
  for (const DrawItem& item : view.items)
    if (item.castsShadow && !item.transparent) DrawItemSlots(depth_, item, false);
  glCullFace(GL_BACK);
}

void SceneRenderer::SkyPass(const SceneView& view) {
  const SceneLighting& L = view.lighting;
  // After the opaque surfaces, at the far plane: only the pixels nothing covers get the sky.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);  // the full-screen triangle winds the other way
  glDepthMask(GL_FALSE);
  sky_.Use();
  sky_.Set("uInvViewProj", glm::inverse(view.projection * view.view));
  sky_.SetRgb("uTop", L.sky.top);
  sky_.SetRgb("uHorizon", L.sky.horizon);
  sky_.SetRgb("uGround", L.sky.ground);
  sky_.Set("uNight", L.sky.night);
  sky_.Set("uHasSun", L.hasSun ? 1 : 0);
  sky_.Set("uSunDir", L.sunDirection);
  sky_.SetRgb("uSunColor", L.sunColor);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++stats_.drawCalls;
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
}

void SceneRenderer::SurfacePass(const SceneView& view, const Matrix4& lightViewProj, bool shadows, int maxLamps,
                                bool fog, bool transparent) {
  const SceneLighting& L = view.lighting;
  lit_.Use();
  lit_.Set("uViewProj", view.projection * view.view);
  lit_.Set("uLightViewProj", lightViewProj);
  lit_.Set("uEye", view.eye);
  lit_.Set("uHasSun", L.hasSun ? 1 : 0);
  lit_.Set("uSunDir", L.sunDirection);
  lit_.Set("uSunColor", Linear(L.sunColor));
  lit_.Set("uAmbSky", Linear(L.ambientSky));
  lit_.Set("uAmbEquator", Linear(L.ambientEquator));
  lit_.Set("uAmbGround", Linear(L.ambientGround));
  int lamps = std::min({static_cast<int>(L.lamps.size()), maxLamps, MAX_LAMPS});
  lit_.Set("uLampCount", lamps);
  for (int i = 0; i < lamps; ++i) {
    const LampLight& l = L.lamps[static_cast<size_t>(i)];
    lit_.Set(LAMP_POS[i], Vector4(l.position, l.range));
    lit_.Set(LAMP_COLOR[i], Linear(l.color));
  }
  lit_.Set("uShadows", shadows ? 1 : 0);
  lit_.Set("uShadowStrength", L.shadowStrength);
  lit_.Set("uShadowTexel", Vector2(1.0f / static_cast<float>(std::max(1, shadowSize_))));
  lit_.Set("uTexture", 0);
  lit_.Set("uShadowMap", 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows ? shadowMap_ : 0);
  int fogMode = !fog || !L.fog ? 0 : L.fogMode == FogMode::Linear ? 1 : L.fogMode == FogMode::Exponential ? 2 : 3;
  lit_.Set("uFogMode", fogMode);
  lit_.Set("uFogColor", Linear(L.fogColor));
  lit_.Set("uFogParams", Vector3(L.fogDensity, L.fogStart, L.fogEnd));
  if (transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  }
  size_t from = transparent ? view.firstTransparent : 0, to = transparent ? view.items.size() : view.firstTransparent;
  for (size_t i = from; i < to; ++i) {
    const DrawItem& item = view.items[i];
    if (!item.visible) continue;
    DrawItemSlots(lit_, item, true);
    ++stats_.items;
  }
  if (transparent) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
}

bool SceneRenderer::ScreenBox(const SceneView& view, const OutlineDraw& o, float pad, int box[4]) const {
  // The outlined objects' bounds on the image, widened by the line: the passes need no more.
  Matrix4 clip = view.projection * view.view * gl_space::SceneToGl();
  Vector2 lo(INFINITY), hi(-INFINITY);
  for (size_t i : o.items) {
    const Bounds& b = view.items[i].bounds;
    for (int k = 0; k < 8; ++k) {
      Vector3 c = b.center + b.extents * Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
      Vector4 p = clip * Vector4(c, 1);
      // A corner behind the eye: the box may cover anything, so take the whole image.
      if (p.w <= 1e-4f) return false;
      Vector2 ndc = Vector2(p) / p.w;
      lo = glm::min(lo, ndc);
      hi = glm::max(hi, ndc);
    }
  }
  float w = static_cast<float>(scene_.width), h = static_cast<float>(scene_.height);
  box[0] = std::clamp(static_cast<int>((lo.x * 0.5f + 0.5f) * w - pad), 0, scene_.width);
  box[1] = std::clamp(static_cast<int>((lo.y * 0.5f + 0.5f) * h - pad), 0, scene_.height);
  box[2] = std::clamp(static_cast<int>((hi.x * 0.5f + 0.5f) * w + pad) + 1, 0, scene_.width) - box[0];
  box[3] = std::clamp(static_cast<int>((hi.y * 0.5f + 0.5f) * h + pad) + 1, 0, scene_.height) - box[1];
  return true;
}

void SceneRenderer::OutlinePass(const SceneView& view, int windowH) {
  for (const OutlineDraw& o : view.outlines) {
    // The width is in window pixels; the image may be smaller.
    float width = std::max(1.0f, o.width * static_cast<float>(scene_.height) / std::max(1.0f, static_cast<float>(windowH)));
    int box[4] = {0, 0, scene_.width, scene_.height};
    if (ScreenBox(view, o, width + 2, box) && (box[2] <= 0 || box[3] <= 0)) continue;
    glEnable(GL_SCISSOR_TEST);
    glScissor(box[0], box[1], box[2], box[3]);
    glBindFramebuffer(GL_FRAMEBUFFER, mask_target_.fbo);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    bool visibleOnly = o.mode == OutlineMode::OutlineVisible;
    if (visibleOnly) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(GL_FALSE);
    mask_.Use();
    mask_.Set("uViewProj", view.projection * view.view);
    for (size_t i : o.items) DrawItemSlots(mask_, view.items[i], false);
    glDepthFunc(GL_LESS);

    glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    outline_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, mask_target_.color);
    outline_.Set("uMask", 0);
    outline_.Set("uTexel", Vector2(1.0f / static_cast<float>(scene_.width), 1.0f / static_cast<float>(scene_.height)));
    outline_.Set("uWidth", width);
    outline_.Set("uColor", o.color);
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
  }
}

void SceneRenderer::ParticlePass(const SceneView& view, const std::vector<Billboard>& particles) {
  if (particles.empty()) return;
  // Both buffers are kept across frames, so a steady stream of particles allocates nothing.
  std::vector<std::pair<float, const Billboard*>>& order = particleOrder_;
  order.clear();
  for (const Billboard& b : particles) {
    Vector3 e = Vector3(view.view * Vector4(gl_space::ToGl(b.position), 1));
    order.emplace_back(e.z, &b);
  }
  // Far to near, so soft edges blend over what lies behind them.
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  static const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
  std::vector<ParticleVertex>& verts = particleVerts_;
  verts.clear();
  for (const auto& [z, b] : order) {
    Vector3 c = gl_space::ToGl(b->position);
    for (const auto& k : corners)
      verts.push_back({{c.x, c.y, c.z}, {k[0], k[1]}, b->size, {b->color.r, b->color.g, b->color.b, b->color.a}});
  }
  glBindVertexArray(particleVao_);
  glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * sizeof(ParticleVertex)), verts.data(), GL_STREAM_DRAW);
  particle_.Use();
  particle_.Set("uView", view.view);
  particle_.Set("uProj", view.projection);
  particle_.Set("uTexture", 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, dotTexture_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(verts.size()));
  ++stats_.drawCalls;
  stats_.particles = static_cast<int>(particles.size());
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Blit(int windowW, int windowH) {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  bool same = scene_.width == windowW && scene_.height == windowH;
  glBlitFramebuffer(0, 0, scene_.width, scene_.height, 0, 0, windowW, windowH, GL_COLOR_BUFFER_BIT,
                    same ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void SceneRenderer::RenderNothing(int windowW, int windowH) {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, windowW, windowH);
  glClearColor(0.05f, 0.05f, 0.07f, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void SceneRenderer::Render(const SceneView& view, const std::vector<Billboard>& particles, int windowW, int windowH,
                           float scale, const RenderQuality& q) {
  stats_ = RenderStats{};
  resources_.BeginFrame();
  int w = 0, h = 0;
  ImageSize(windowW, windowH, scale, w, h);
  stats_.width = w;
  stats_.height = h;
  bool shadows = q.shadows && view.lighting.hasSun && view.lighting.sunShadows;
  EnsureTargets(w, h, shadows ? q.shadowMapSize : 0);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // see gl_space.h: front faces stay clockwise on the screen
  glCullFace(GL_BACK);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);

  Matrix4 lightViewProj(1.0f);
  if (shadows) {
    lightViewProj = ShadowMatrix(view, q.shadowDistance, shadowSize_);
    ShadowPass(view, lightViewProj, shadowSize_);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, w, h);
  const Color& bg = view.background;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  SurfacePass(view, lightViewProj, shadows, q.maxLamps, q.fog, false);
  if (view.clearFlags == CameraClearFlags::Skybox) SkyPass(view);
  if (q.outlines) OutlinePass(view, windowH);
  glBindFramebuffer(GL_FRAMEBUFFER, scene_.fbo);
  glViewport(0, 0, w, h);
  glEnable(GL_DEPTH_TEST);
  if (q.particles) ParticlePass(view, particles);
  SurfacePass(view, lightViewProj, shadows, q.maxLamps, q.fog, true);
  Blit(windowW, windowH);
  CheckGl("scene render");
}

}  // namespace nk::desktop
