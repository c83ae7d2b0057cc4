// Per-renderer overrides and per-renderer material copies never reach the shared material.
#include <gtest/gtest.h>

#include "platform/core/asset.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace nk {
namespace {

class MaterialOverrideTest : public test::WorldTest {
 protected:
  MaterialOverrideTest() {
    db = &world->Service<AssetDatabase>();
    mesh = Add(Mesh::CreateBox({1, 1, 1}), "box");
    wall = AddMaterial("wall", {0.8f, 0.8f, 0.8f, 1});
    screen = AddMaterial("screen", Color::Black());
    wallpaperA = AddTexture("wallpaperA");
    wallpaperB = AddTexture("wallpaperB");
  }
  template <class T>
  T* Add(std::unique_ptr<T> a, const std::string& id) {
    a->SetId(id);
    return static_cast<T*>(db->Add(std::move(a)));
  }
  Material* AddMaterial(const std::string& id, const Color& c) {
    auto m = std::make_unique<Material>();
    m->baseColor = c;
    return Add(std::move(m), id);
  }
  Texture* AddTexture(const std::string& id) { return Add(std::make_unique<Texture>(), id); }
  // A monitor-like renderer: slot 0 the case, slot 1 the screen.
  MeshRenderer* MakeRenderer(const std::string& name) {
    GameObject* go = GameObject::Create(name);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterials({wall, screen});
    return r;
  }

  AssetDatabase* db = nullptr;
  Mesh* mesh = nullptr;
  Material *wall = nullptr, *screen = nullptr;
  Texture *wallpaperA = nullptr, *wallpaperB = nullptr;
};

// Two walls with the same material tinted differently: each shows its own colour and the
// material keeps the one it had.
TEST_F(MaterialOverrideTest, SlotOverrideLeavesSharedMaterialAndOtherRenderersAlone) {
  MeshRenderer* a = MakeRenderer("WallA");
  MeshRenderer* b = MakeRenderer("WallB");
  const Color paint{0.2f, 0.4f, 0.9f, 1};

  MaterialPropertyBlock block;
  a->GetPropertyBlock(block, 0);
  block.SetColor("_BaseColor", paint);
  a->SetPropertyBlock(block, 0);

  EXPECT_EQ(a->EffectiveColor(0), paint);
  EXPECT_EQ(b->EffectiveColor(0), wall->baseColor);
  EXPECT_EQ(wall->baseColor, Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_EQ(a->EffectiveColor(1), Color::Black()) << "another slot of the same renderer";
  EXPECT_EQ(a->sharedMaterial(), wall) << "no copy was made";
}

// The wallpaper pattern: read the block, change the texture, write it back; earlier entries of
// the block survive and the shared screen material keeps no texture.
TEST_F(MaterialOverrideTest, ReadModifyWriteKeepsEarlierEntries) {
  MeshRenderer* monitor = MakeRenderer("Monitor");
  MaterialPropertyBlock block;
  monitor->GetPropertyBlock(block, 1);
  block.SetColor("_BaseColor", Color::White());
  monitor->SetPropertyBlock(block, 1);

  for (Texture* pic : {wallpaperA, wallpaperB}) {
    MaterialPropertyBlock b;
    monitor->GetPropertyBlock(b, 1);
    b.SetTexture("_BaseMap", pic);
    monitor->SetPropertyBlock(b, 1);
    EXPECT_EQ(monitor->EffectiveTexture(1), pic);
  }
  EXPECT_EQ(monitor->EffectiveColor(1), Color::White());
  EXPECT_EQ(screen->baseMap.Get(), nullptr);
  EXPECT_EQ(screen->baseColor, Color::Black());
}

// A slot block wins over the renderer-wide block, which wins over the material; an empty block
// written back removes the override.
TEST_F(MaterialOverrideTest, OverridePrecedenceAndRemoval) {
  MeshRenderer* r = MakeRenderer("R");
  MaterialPropertyBlock whole;
  whole.SetColor("_BaseColor", Color::Red());
  r->SetPropertyBlock(whole);
  MaterialPropertyBlock slot;
  slot.SetColor("_BaseColor", Color::Green());
  r->SetPropertyBlock(slot, 1);

  EXPECT_EQ(r->EffectiveColor(0), Color::Red());
  EXPECT_EQ(r->EffectiveColor(1), Color::Green());

  r->SetPropertyBlock(MaterialPropertyBlock(), 1);
  EXPECT_EQ(r->EffectiveColor(1), Color::Red());
  r->SetPropertyBlock(MaterialPropertyBlock());
  EXPECT_EQ(r->EffectiveColor(1), Color::Black());
  EXPECT_FALSE(r->HasPropertyBlock());
}

// Overriding the texture with nothing clears the picture even when the material has one.
TEST_F(MaterialOverrideTest, NullTextureOverrideShowsNoTexture) {
  screen->baseMap = wallpaperA;
  MeshRenderer* r = MakeRenderer("R");
  MaterialPropertyBlock b;
  b.SetTexture("_BaseMap", nullptr);
  r->SetPropertyBlock(b, 1);
  EXPECT_EQ(r->EffectiveTexture(1), nullptr);
  EXPECT_EQ(screen->baseMap.Get(), wallpaperA);
}

TEST_F(MaterialOverrideTest, SlotOutsideTheRendererIsRefusedWithAWarning) {
  MeshRenderer* r = MakeRenderer("Poster");
  MaterialPropertyBlock b;
  b.SetColor("_BaseColor", Color::Red());
  r->SetPropertyBlock(b, 2);
  r->SetPropertyBlock(b, -1);
  EXPECT_EQ(log.Count(LogLevel::Warning, "material slot"), 2);
  EXPECT_FALSE(r->HasPropertyBlock());
}

// The poster pattern: changing the renderer's own copies never changes the shared material, the
// copies are made once, and a clone of the object makes its own copies instead of sharing.
TEST_F(MaterialOverrideTest, OwnMaterialCopiesAreMadeOnceAndNotSharedWithClones) {
  MeshRenderer* r = MakeRenderer("Poster");
  std::vector<Material*> own = r->materials();
  ASSERT_EQ(own.size(), 2u);
  EXPECT_NE(own[1], screen);
  EXPECT_EQ(own[1]->name(), "screen (Instance)");
  own[1]->SetTexture("_BaseMap", wallpaperA);
  EXPECT_EQ(r->materials()[1], own[1]) << "second call returns the same copy";
  EXPECT_EQ(screen->baseMap.Get(), nullptr);
  EXPECT_EQ(r->EffectiveTexture(1), wallpaperA);

  GameObject* copy = world->Instantiate(r->gameObject());
  GameObject* untouched = world->Instantiate(r->gameObject());
  auto* rc = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(rc->EffectiveTexture(1), wallpaperA) << "the clone starts looking the same";
  rc->materials()[1]->SetTexture("_BaseMap", wallpaperB);
  EXPECT_EQ(r->EffectiveTexture(1), wallpaperA) << "the clone's change stays on the clone";
  EXPECT_EQ(rc->EffectiveTexture(1), wallpaperB);
  EXPECT_EQ(rc->materials()[1]->name(), "screen (Instance)");

  // The original's copy lives on in the clone that still shows it, after the original is gone.
  world->Destroy(r->gameObject());
  Frames(1);
  EXPECT_EQ(untouched->GetComponent<MeshRenderer>()->EffectiveTexture(1), wallpaperA);
}

// A slot rewritten to the shared asset (as data or code may do) is copied again rather than
// the asset being changed through materials().
TEST_F(MaterialOverrideTest, ReassignedSlotIsCopiedAgain) {
  MeshRenderer* r = MakeRenderer("R");
  r->materials();
  r->SetSharedMaterials({wall, screen});
  r->materials()[0]->SetColor(Color::Red());
  EXPECT_EQ(wall->baseColor, Color(0.8f, 0.8f, 0.8f, 1));
  EXPECT_EQ(r->EffectiveColor(0), Color::Red());
}

// Ghost looks: every slot swapped to one material and back.
TEST_F(MaterialOverrideTest, SwappingSlotMaterialsChangesWhatIsShown) {
  Material* blocked = AddMaterial("unplaceable", {1, 0, 0, 0.5f});
  blocked->surface = SurfaceType::Transparent;
  MeshRenderer* r = MakeRenderer("Ghost");
  std::vector<Material*> original{r->sharedMaterials()[0].Get(), r->sharedMaterials()[1].Get()};
  r->SetSharedMaterials({blocked, blocked});
  EXPECT_EQ(r->EffectiveColor(1), Color(1, 0, 0, 0.5f));
  EXPECT_TRUE(r->sharedMaterials()[0]->isTransparent());
  r->SetSharedMaterials(original);
  EXPECT_EQ(r->EffectiveColor(1), Color::Black());
}

TEST(MaterialTest, NamedPropertiesAndDefaults) {
  Material m;
  EXPECT_EQ(m.GetColor("_BaseColor"), Color::White());
  EXPECT_TRUE(m.HasColor("_BaseColor"));
  EXPECT_FALSE(m.HasFloat("_CubemapTransition"));
  EXPECT_EQ(m.GetFloat("_CubemapTransition"), 0.0f);
  m.SetFloat("_CubemapTransition", 0.25f);
  m.SetFloat("_CubemapTransition", 0.75f);
  EXPECT_EQ(m.floats.size(), 1u);
  EXPECT_EQ(m.GetFloat("_CubemapTransition"), 0.75f);
  m.SetColor("_EmissionColor", Color::Green());
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Green());
  EXPECT_EQ(m.GetColor("_Missing"), Color::Clear());
}

}  // namespace
}  // namespace nk
