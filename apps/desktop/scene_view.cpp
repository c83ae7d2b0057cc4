// Gathering a camera's view from the render registry: culling, slots, outlines and lights.
#include "scene_view.h"

#include <algorithm>
#include <unordered_map>

#include "gl_space.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/light.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline_effect.h"
#include "platform/render/render_registry.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "platform/render/texture.h"

namespace nk::desktop {

namespace {
// Outside the clip volume when all eight corners lie beyond one of its planes.
bool Culled(const Bounds& b, const Matrix4& viewProj) {
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    Vector3 c = b.center + b.extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    Vector4 p = viewProj * Vector4(c, 1);
    outside[0] += p.x < -p.w, outside[1] += p.x > p.w;
    outside[2] += p.y < -p.w, outside[3] += p.y > p.w;
    outside[4] += p.z < -p.w, outside[5] += p.z > p.w;
  }
  for (int n : outside)
    if (n == 8) return true;
  return false;
}

Color Times(const Color& c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

void FillSlot(DrawSlot& s, const Renderer& r, int slot, const Material* m) {
  s.color = r.EffectiveColor(slot);
  s.texture = r.EffectiveTexture(slot);
  if (!m) {
    // A renderer with no material in the slot still shows its shape, in a neutral grey.
    s.color = r.materialCount() > slot ? s.color : Color(0.7f, 0.7f, 0.7f);
    return;
  }
  s.textureScale = m->textureScale;
  s.textureOffset = m->textureOffset;
  if (r.EffectiveColor(slot, "_EmissionColor").a > 0 || m->HasColor("_EmissionColor"))
    s.emission = r.EffectiveColor(slot, "_EmissionColor");
  if (m->HasFloat("_Smoothness")) s.smoothness = r.EffectiveFloat(slot, "_Smoothness");
  s.unlit = m->shader == "Unlit" || m->shader == "Sprite" || m->shader == "Particles";
  s.transparent = m->surface == SurfaceType::Transparent || s.color.a < 0.999f;
  s.cutout = m->surface == SurfaceType::Cutout;
}
}  // namespace

SkyColors SkyFrom(const RenderSettings& settings) {
  const Material* m = settings.skybox.Get();
  auto has = [&](const char* name) { return m && m->HasColor(name); };
  auto pick = [&](const char* name, Color fallback) { return has(name) ? m->GetColor(name) : fallback; };
  // A sky that gives one colour per time of day ("_DayColor", "_NightColor") has it overhead,
  // fading to a paler horizon.
  Color dayTop = pick("_DayTop", pick("_DayColor", Color(0.32f, 0.55f, 0.92f)));
  Color nightTop = pick("_NightTop", pick("_NightColor", Color(0.01f, 0.02f, 0.07f)));
  Color dayHorizon = pick("_DayHorizon", has("_DayColor") ? Lerp(dayTop, Color::White(), 0.55f) : Color(0.78f, 0.86f, 0.95f));
  Color nightHorizon =
      pick("_NightHorizon", has("_NightColor") ? Lerp(nightTop, Color(0.3f, 0.32f, 0.45f), 0.3f) : Color(0.07f, 0.09f, 0.18f));
  float night = m ? math::Clamp01(m->GetFloat(RenderSettings::CUBEMAP_TRANSITION)) : 0.0f;
  SkyColors s;
  s.night = night;
  s.top = Lerp(dayTop, nightTop, night);
  s.horizon = Lerp(dayHorizon, nightHorizon, night);
  s.ground = Lerp(pick("_Ground", Color(0.32f, 0.3f, 0.28f)), pick("_NightGround", Color(0.03f, 0.03f, 0.04f)), night);
  return s;
}

SceneView BuildSceneView(World& world, const Camera& camera, const ViewOptions& options) {
  SceneView v;
  v.camera = &camera;
  v.view = gl_space::ViewMatrix(camera);
  v.projection = gl_space::ProjectionMatrix(camera, options.aspect);
  v.eye = gl_space::ToGl(camera.transform()->position());
  v.clearFlags = camera.clearFlags;
  v.background = camera.backgroundColor;
  // Culling takes scene-space bounds straight to clip space.
  Matrix4 viewProj = v.projection * v.view * gl_space::SceneToGl();
  Vector3 eyeScene = camera.transform()->position();

  RenderRegistry& reg = world.Service<RenderRegistry>();
  std::unordered_map<const Renderer*, size_t> indexOf;
  std::vector<DrawItem> transparent;
  for (Renderer* r : reg.renderers.Live()) {
    if (!r->isActiveAndEnabled()) continue;
    if (!(camera.cullingMask & (1 << (r->gameObject()->layer() & 31)))) continue;
    DrawItem item;
    item.renderer = r;
    item.bounds = r->bounds();
    item.castsShadow = r->shadowCastingMode != ShadowCastingMode::Off;
    const Mesh* mesh = nullptr;
    Matrix4 model = gl_space::ModelMatrix(*r->transform());
    if (auto* mr = dynamic_cast<MeshRenderer*>(r)) mesh = mr->mesh.Get();
    else if (auto* sk = dynamic_cast<SkinnedMeshRenderer*>(r)) mesh = sk->sharedMesh.Get();
    if (auto* sp = dynamic_cast<SpriteRenderer*>(r)) {
      DrawSlot s;
      s.color = sp->color;
      if (AssetDatabase* db = world.FindService<AssetDatabase>()) s.texture = db->FindAs<Texture>(sp->sprite);
      s.unlit = true;
      s.transparent = true;
      s.textureScale = {sp->flipX ? -1.0f : 1.0f, sp->flipY ? -1.0f : 1.0f};
      item.slots.push_back(s);
      // The unit quad scaled to the sprite's size.
      model = model * gl_space::ToGl(glm::scale(Matrix4(1.0f), Vector3(sp->size, 1)));
    } else {
      if (!mesh || mesh->subMeshCount() == 0) continue;
      const auto& mats = r->sharedMaterials();
      for (int i = 0; i < mesh->subMeshCount(); ++i) {
        DrawSlot s;
        s.mesh = mesh;
        s.subMesh = i;
        // Extra sub-meshes draw with the last material, as a shared mesh may carry more parts.
        int slot = mats.empty() ? 0 : std::min(i, static_cast<int>(mats.size()) - 1);
        FillSlot(s, *r, slot, mats.empty() ? nullptr : mats[static_cast<size_t>(slot)].Get());
        item.slots.push_back(s);
      }
    }
    item.visible = r->shadowCastingMode != ShadowCastingMode::ShadowsOnly && !Culled(item.bounds, viewProj);
    // Off screen but casting shadows: kept for the shadow pass only.
    if (!item.visible && !item.castsShadow) continue;
    item.model = model;
    item.distance = glm::length(item.bounds.center - eyeScene);
    item.transparent = item.visible && std::any_of(item.slots.begin(), item.slots.end(),
                                                   [](const DrawSlot& s) { return s.transparent; });
    if (item.transparent) transparent.push_back(std::move(item));
    else v.items.push_back(std::move(item));
  }
  // Near to far, so the depth test spares the pixels of what lies behind.
  std::stable_sort(v.items.begin(), v.items.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  v.firstTransparent = v.items.size();
  std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  for (DrawItem& t : transparent) v.items.push_back(std::move(t));
  for (size_t i = 0; i < v.items.size(); ++i) indexOf[v.items[i].renderer] = i;

  const OutlineEffect* effect = camera.gameObject()->GetComponent<OutlineEffect>();
  for (Outline* o : reg.outlines.Live()) {
    if (!o->isActiveAndEnabled()) continue;
    OutlineDraw d;
    d.color = o->ColorUnder(effect);
    d.width = o->outlineWidth;
    d.mode = o->mode;
    for (Renderer* r : o->gameObject()->GetComponentsInChildren<Renderer>())
      if (auto it = indexOf.find(r); it != indexOf.end() && v.items[it->second].visible) d.items.push_back(it->second);
    if (!d.items.empty()) v.outlines.push_back(std::move(d));
  }

  RenderSettings& rs = world.Slot<RenderSettings>();
  SceneLighting& L = v.lighting;
  const Light* sun = rs.sun.Get();
  if (sun && !sun->isActiveAndEnabled()) sun = nullptr;
  if (!sun)
    for (Light* l : reg.lights.Live())
      if (l->isActiveAndEnabled() && l->type == LightType::Directional) {
        sun = l;
        break;
      }
  if (sun) {
    L.hasSun = true;
    L.sunDirection = glm::normalize(gl_space::ToGl(sun->direction()));
    L.sunColor = Times(sun->color, std::max(0.0f, sun->intensity));
    L.shadowStrength = math::Clamp01(sun->shadowStrength);
    L.sunShadows = options.shadows && sun->shadows != LightShadows::None;
  }
  float ai = std::max(0.0f, rs.ambientIntensity);
  L.ambientMode = rs.ambientMode;
  L.ambientSky = Times(rs.ambientSkyColor, ai);
  L.ambientEquator = Times(rs.ambientMode == AmbientMode::Flat ? rs.ambientSkyColor : rs.ambientEquatorColor, ai);
  L.ambientGround = Times(rs.ambientMode == AmbientMode::Flat ? rs.ambientSkyColor : rs.ambientGroundColor, ai);
  L.fog = rs.fog;
  L.fogMode = rs.fogMode;
  L.fogColor = rs.fogColor;
  L.fogDensity = rs.fogDensity;
  L.fogStart = rs.fogStartDistance;
  L.fogEnd = rs.fogEndDistance;
  L.sky = SkyFrom(rs);

  // The nearest lamps, up to the quality's limit.
  std::vector<const Light*> lamps;
  for (Light* l : reg.lights.Live())
    if (l->isActiveAndEnabled() && l->type != LightType::Directional && l->intensity > 0) lamps.push_back(l);
  std::sort(lamps.begin(), lamps.end(), [&](const Light* a, const Light* b) {
    return glm::length(a->transform()->position() - eyeScene) < glm::length(b->transform()->position() - eyeScene);
  });
  for (size_t i = 0; i < lamps.size() && static_cast<int>(i) < options.maxLamps; ++i)
    L.lamps.push_back({gl_space::ToGl(lamps[i]->transform()->position()), Times(lamps[i]->color, lamps[i]->intensity),
                       std::max(0.01f, lamps[i]->range)});
  return v;
}

}  // namespace nk::desktop
