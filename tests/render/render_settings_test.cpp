// Scene lighting, quality levels, outlines and the field tables that scene data goes through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/asset.h"
#include "platform/core/reflect.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/outline.h"
#include "platform/render/outline_effect.h"
#include "platform/render/quality_settings.h"
#include "platform/render/render_pipeline_asset.h"
#include "platform/render/render_registry.h"
#include "platform/render/scene_render_settings.h"
#include "support/test_world.h"

namespace nk {
namespace {

class RenderSettingsTest : public test::WorldTest {};

// A scene's lighting becomes the world's when it starts; each world has its own.
TEST_F(RenderSettingsTest, SceneSettingsApplyWhenEnabledAndSkyFloatIsShared) {
  auto sky = std::make_unique<Material>();
  sky->SetId("SkyBlend");
  auto* skyMat = static_cast<Material*>(world->Service<AssetDatabase>().Add(std::move(sky)));
  GameObject* go = GameObject::Create("Lighting");
  go->SetActive(false);
  auto* s = go->AddComponent<SceneRenderSettings>();
  s->settings.ambientSkyColor = Color::Red();
  s->settings.skybox = skyMat;
  EXPECT_NE(RenderSettings::Current().ambientSkyColor, Color::Red());
  go->SetActive(true);
  EXPECT_EQ(RenderSettings::Current().ambientSkyColor, Color::Red());

  RenderSettings::Current().skybox->SetFloat(RenderSettings::CUBEMAP_TRANSITION, 0.5f);
  EXPECT_EQ(skyMat->GetFloat("_CubemapTransition"), 0.5f);
  RenderSettings::Current().ambientEquatorColor = Color::Green();

  World other;
  EXPECT_EQ(RenderSettings::Current().skybox.Get(), nullptr) << "a new world starts fresh";
  world->MakeCurrent();
  EXPECT_EQ(RenderSettings::Current().ambientEquatorColor, Color::Green());
}

TEST_F(RenderSettingsTest, QualityLevelChangesRaiseTheEventOnce) {
  std::vector<std::pair<int, int>> seen;
  QualitySettings::onQualityLevelChanged().Add([&](int from, int to) { seen.emplace_back(from, to); });
  EXPECT_EQ(QualitySettings::GetQualityLevel(), QualitySettings::HIGH);
  QualitySettings::SetQualityLevel(0);
  QualitySettings::SetQualityLevel(0);
  QualitySettings::SetQualityLevel(2);
  QualitySettings::SetQualityLevel(7);
  QualitySettings::SetQualityLevel(-1);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{2, 0}, {0, 2}}));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 2);
  EXPECT_EQ(log.Count(LogLevel::Warning, "no quality level"), 2);

  RenderPipelineAsset potato;
  potato.renderScale = 0.5f;
  QualitySettings::SetRenderPipeline(&potato);
  EXPECT_EQ(QualitySettings::renderPipeline()->renderScale, 0.5f);
  QualitySettings::SetRenderPipeline(nullptr);
  EXPECT_EQ(QualitySettings::renderPipeline(), nullptr);
}

// The aimed-object highlight: a marker added outlines, destroying it stops; its colour comes
// from the camera's effect unless told otherwise.
TEST_F(RenderSettingsTest, OutlineMarkersAndTheirColour) {
  GameObject* cam = GameObject::Create("Main Camera");
  auto* effect = cam->AddComponent<OutlineEffect>();
  effect->lineColor = Color::Green();
  GameObject* pc = GameObject::Create("PC");
  auto* marker = pc->AddComponent<Outline>();
  auto& outlines = world->Service<RenderRegistry>().outlines;
  EXPECT_EQ(outlines.Live(), (std::vector<Outline*>{marker}));
  EXPECT_EQ(marker->ColorUnder(effect), Color::Green());
  EXPECT_EQ(marker->ColorUnder(nullptr), Color::White());
  marker->useEffectColor = false;
  marker->outlineColor = Color::Red();
  EXPECT_EQ(marker->ColorUnder(effect), Color::Red());
  world->Destroy(marker);
  Frames(1);
  EXPECT_TRUE(outlines.Live().empty());
}

TEST_F(RenderSettingsTest, LightsAreListedAndShineAlongForward) {
  GameObject* sun = GameObject::Create("Sun");
  auto* light = sun->AddComponent<Light>();
  sun->transform()->SetEulerAngles({90, 0, 0});
  EXPECT_LT(light->direction().y, -0.999f) << "pitched 90 degrees it shines straight down";
  EXPECT_EQ(world->Service<RenderRegistry>().lights.Live().size(), 1u);
  sun->SetActive(false);
  EXPECT_EQ(world->Service<RenderRegistry>().lights.Live().size(), 0u);
}

// Every rendering component and asset is known by name and its fields are reachable by the
// names data uses; setting one through the table changes the member it names.
TEST(RenderTypeTableTest, ComponentsAndAssetsAreRegisteredWithTheirFields) {
  struct Case {
    const char* type;
    const char* field;
    const char* text;
  } cases[] = {
      {"MeshRenderer", "receiveShadows", "false"},
      {"SkinnedMeshRenderer", "sortingOrder", "3"},
      {"SpriteRenderer", "color", "1 0 0 0.5"},
      {"Camera", "fieldOfView", "75"},
      {"VirtualCamera", "priority", "20"},
      {"CameraBrain", "blendStyle", "Cut"},
      {"Light", "intensity", "1.5"},
      {"ParticleSystem", "looping", "false"},
      {"Outline", "outlineWidth", "4"},
      {"OutlineEffect", "lineThickness", "2"},
      {"Material", "shader", "Unlit"},
      {"Texture", "generator", "checker"},
      {"Mesh", "shape", "Capsule"},
      {"RenderPipelineAsset", "renderScale", "0.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const TypeInfo* info = TypeRegistry::Get().Find(c.type);
    ASSERT_NE(info, nullptr);
    const FieldInfo* f = info->FindField(c.field);
    ASSERT_NE(f, nullptr);
    void* obj = nullptr;
    std::unique_ptr<Component> comp;
    std::unique_ptr<Asset> asset;
    if (info->createComponent) {
      comp = info->createComponent();
      obj = info->fromComponent(comp.get());
    } else {
      ASSERT_TRUE(info->createAsset);
      asset = info->createAsset();
      obj = info->fromAsset(asset.get());
    }
    ASSERT_TRUE(FieldText::Parse(*f->type, f->address(obj), c.text));
    EXPECT_EQ(FieldText::Format(*f->type, f->address(obj)), c.text);
  }
  // Renderers can be referenced by their common base.
  const TypeInfo* base = TypeRegistry::Get().Find("Renderer");
  ASSERT_NE(base, nullptr);
  MeshRenderer mr;
  EXPECT_TRUE(base->isInstance(&mr));
  EXPECT_FALSE(base->createComponent);
}

}  // namespace
}  // namespace nk
