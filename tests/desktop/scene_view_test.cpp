// What the renderer is handed for a camera: per-renderer overrides in each slot, culling by
// layer and view, transparent surfaces far to near, outlines over an object's renderers, the
// sun, the nearest lamps, and the sky between day and night.
#include <gtest/gtest.h>

#include <memory>

#include "gl_space.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/render_settings.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "scene_view.h"
#include "support/test_world.h"

namespace nk::desktop {
namespace {

class SceneViewTest : public test::WorldTest {
 protected:
  SceneViewTest() {
    Screen::SetResolution(1280, 720);
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->gameObject()->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 1, -5});
    auto& db = world->Service<AssetDatabase>();
    auto two = Mesh::CreateComposite({MeshPart{MeshShape::Box}, MeshPart{MeshShape::Sphere, {1, 1, 1}, 0.5f, 1, 16, 8, {0, 1, 0}, {0, 0, 0}, 1}});
    two->SetId("two-slots");
    mesh = static_cast<Mesh*>(db.Add(std::move(two)));
    auto m = std::make_unique<Material>();
    m->SetId("paint");
    m->baseColor = {0.2f, 0.4f, 0.6f, 1};
    paint = static_cast<Material*>(db.Add(std::move(m)));
    auto g = std::make_unique<Material>();
    g->SetId("glass");
    g->surface = SurfaceType::Transparent;
    glass = static_cast<Material*>(db.Add(std::move(g)));
    auto t = std::make_unique<Texture>();
    t->SetId("poster");
    poster = static_cast<Texture*>(db.Add(std::move(t)));
  }
  MeshRenderer* Add(const char* name, Vector3 at, std::vector<Material*> mats, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(at);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterials(mats);
    return r;
  }
  SceneView View() { return BuildSceneView(*world, *cam, ViewOptions{}); }
  const DrawItem* Find(const SceneView& v, const Renderer* r) {
    for (const DrawItem& i : v.items)
      if (i.renderer == r) return &i;
    return nullptr;
  }
  Camera* cam;
  Mesh* mesh;
  Material *paint, *glass;
  Texture* poster;
};

// Each sub-mesh draws with its slot's material and this renderer's overrides; others that share
// the material are untouched; a sub-mesh beyond the slots uses the last material.
TEST_F(SceneViewTest, SlotsShowTheRenderersOwnOverrides) {
  MeshRenderer* a = Add("A", {0, 0, 0}, {paint, paint});
  MeshRenderer* b = Add("B", {1, 0, 0}, {paint});
  MaterialPropertyBlock block;
  block.SetColor(Material::BASE_COLOR, Color::Red());
  block.SetTexture(Material::BASE_MAP, poster);
  a->SetPropertyBlock(block, 1);
  SceneView v = View();
  const DrawItem* ia = Find(v, a);
  const DrawItem* ib = Find(v, b);
  ASSERT_TRUE(ia && ib);
  ASSERT_EQ(ia->slots.size(), 2u);
  EXPECT_EQ(ia->slots[0].color, paint->baseColor);
  EXPECT_EQ(ia->slots[0].texture, nullptr);
  EXPECT_EQ(ia->slots[1].color, Color::Red());
  EXPECT_EQ(ia->slots[1].texture, poster);
  ASSERT_EQ(ib->slots.size(), 2u);
  EXPECT_EQ(ib->slots[1].color, paint->baseColor);
  // The model matrix is the transform's, in GL space.
  EXPECT_EQ(ib->model, gl_space::ModelMatrix(*b->transform()));
}

// Layers the camera does not draw, and things behind it, are left out (unless they cast shadows
// into the view, for which they stay as shadow-only items).
TEST_F(SceneViewTest, CullingByLayerAndView) {
  MeshRenderer* front = Add("Front", {0, 0, 0}, {paint});
  MeshRenderer* hidden = Add("Hidden", {0, 0, 1}, {paint});
  hidden->gameObject()->SetLayer(5);
  MeshRenderer* behind = Add("Behind", {0, 0, -20}, {paint});
  MeshRenderer* behindNoShadow = Add("BehindNoShadow", {0, 0, -20}, {paint});
  behindNoShadow->shadowCastingMode = ShadowCastingMode::Off;
  cam->cullingMask = ~(1 << 5);
  SceneView v = View();
  ASSERT_NE(Find(v, front), nullptr);
  EXPECT_TRUE(Find(v, front)->visible);
  EXPECT_EQ(Find(v, hidden), nullptr);
  ASSERT_NE(Find(v, behind), nullptr);
  EXPECT_FALSE(Find(v, behind)->visible);
  EXPECT_EQ(Find(v, behindNoShadow), nullptr);
}

// Transparent surfaces come after the opaque ones, the farthest first.
TEST_F(SceneViewTest, TransparentItemsComeLastFarToNear) {
  MeshRenderer* g1 = Add("Near", {0, 0, 0}, {glass});
  MeshRenderer* opaque = Add("Opaque", {0, 0, 3}, {paint});
  MeshRenderer* g2 = Add("Far", {0, 0, 8}, {glass});
  MeshRenderer* faded = Add("Faded", {0, 0, 4}, {paint});
  MaterialPropertyBlock half;
  half.SetColor(Material::BASE_COLOR, {1, 1, 1, 0.5f});
  faded->SetPropertyBlock(half);
  SceneView v = View();
  ASSERT_EQ(v.firstTransparent, 1u);
  ASSERT_EQ(v.items.size(), 4u);
  EXPECT_EQ(v.items[0].renderer, opaque);
  EXPECT_EQ(v.items[1].renderer, g2);
  EXPECT_EQ(v.items[2].renderer, faded);
  EXPECT_EQ(v.items[3].renderer, g1);
}

// An outline covers the renderers of its object and its children, in the camera effect's colour.
TEST_F(SceneViewTest, OutlinesCoverAnObjectsRenderers) {
  MeshRenderer* root = Add("Desk", {0, 0, 0}, {paint});
  MeshRenderer* child = Add("Leg", {0, -1, 0}, {paint}, root->transform());
  MeshRenderer* other = Add("Chair", {2, 0, 0}, {paint});
  Outline* o = root->gameObject()->AddComponent<Outline>();
  o->useEffectColor = false;
  o->outlineColor = Color::Green();
  SceneView v = View();
  ASSERT_EQ(v.outlines.size(), 1u);
  EXPECT_EQ(v.outlines[0].color, Color::Green());
  std::vector<const Renderer*> covered;
  for (size_t i : v.outlines[0].items) covered.push_back(v.items[i].renderer);
  EXPECT_EQ(covered, (std::vector<const Renderer*>{root, child}));
  (void)other;
  world->Destroy(o);
  Frames(1);
  EXPECT_TRUE(View().outlines.empty());
}

// The sun falls back to the first directional light; lamps are the nearest few, in GL space.
TEST_F(SceneViewTest, SunAndNearestLamps) {
  Light* sun = GameObject::Create("Sun")->AddComponent<Light>();
  sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
  sun->intensity = 2;
  for (int i = 0; i < 6; ++i) {
    Light* l = GameObject::Create("Lamp")->AddComponent<Light>();
    l->type = LightType::Point;
    l->transform()->SetPosition({0, 2, static_cast<float>(i * 3)});
  }
  ViewOptions o;
  o.maxLamps = 3;
  SceneView v = BuildSceneView(*world, *cam, o);
  ASSERT_TRUE(v.lighting.hasSun);
  EXPECT_NEAR(v.lighting.sunDirection.y, -1, 1e-5f);
  EXPECT_EQ(v.lighting.sunColor.r, 2);
  ASSERT_EQ(v.lighting.lamps.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(v.lighting.lamps[static_cast<size_t>(i)].position, gl_space::ToGl({0, 2, i * 3.0f}));
}

TEST_F(SceneViewTest, SkyTurnsToNightWithTheTransition) {
  auto& db = world->Service<AssetDatabase>();
  auto sky = std::make_unique<Material>();
  sky->SetId("sky");
  sky->SetColor("_DayColor", {0.5f, 0.7f, 1, 1});
  sky->SetColor("_NightColor", {0, 0, 0.1f, 1});
  Material* m = static_cast<Material*>(db.Add(std::move(sky)));
  RenderSettings& rs = world->Slot<RenderSettings>();
  rs.skybox = m;
  m->SetFloat(RenderSettings::CUBEMAP_TRANSITION, 0);
  SkyColors day = SkyFrom(rs);
  EXPECT_EQ(day.top, Color(0.5f, 0.7f, 1, 1));
  m->SetFloat(RenderSettings::CUBEMAP_TRANSITION, 1);
  SkyColors night = SkyFrom(rs);
  EXPECT_NEAR(night.top.r, 0, 1e-6f);
  EXPECT_NEAR(night.top.b, 0.1f, 1e-6f);
  EXPECT_EQ(night.night, 1);
  m->SetFloat(RenderSettings::CUBEMAP_TRANSITION, 0.5f);
  EXPECT_NEAR(SkyFrom(rs).top.r, 0.25f, 1e-5f);
  m->SetFloat(RenderSettings::CUBEMAP_TRANSITION, 7);  // kept to the range
  EXPECT_EQ(SkyFrom(rs).night, 1);
}

}  // namespace
}  // namespace nk::desktop
