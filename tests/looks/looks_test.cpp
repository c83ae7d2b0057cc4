// The look components: variants switched on by draw, palettes painted onto the right material
// slots, followers taking the kept variant's colour, and white where there is no café palette.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "characters/looks/child_randomizer.h"
#include "characters/looks/material_color_follower.h"
#include "characters/looks/mesh_color_follower.h"
#include "characters/looks/mesh_color_randomizer.h"
#include "characters/looks/mesh_color_randomizer_paketan.h"
#include "characters/looks/mesh_texture_randomizer.h"
#include "characters/looks/random_color_manager.h"
#include "core/game_manager.h"
#include "persistence/save_load_data_manager.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "support/test_world.h"

namespace nk {
namespace {

constexpr Color RED{1, 0, 0, 1};
constexpr Color GREEN{0, 1, 0, 1};
constexpr Color BLUE{0, 0, 1, 1};
constexpr Color GREY{0.5f, 0.5f, 0.5f, 1};

class LooksTest : public test::WorldTest {
 protected:
  LooksTest() { NewWorld(1); }
  // A fresh world with its own seed, a grey cloth material and a box mesh.
  void NewWorld(uint64_t seed) {
    world.reset();
    world = std::make_unique<World>();
    world->SetSeed(seed);
    db = &world->Service<AssetDatabase>();
    auto m = std::make_unique<Material>();
    m->baseColor = GREY;
    m->SetId("cloth");
    cloth = static_cast<Material*>(db->Add(std::move(m)));
    auto box = Mesh::CreateBox({1, 1, 1});
    box->SetId("box");
    mesh = static_cast<Mesh*>(db->Add(std::move(box)));
  }
  // A part drawn with `slots` grey material slots.
  MeshRenderer* Part(const std::string& name, int slots, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = mesh;
    r->SetSharedMaterials(std::vector<Material*>(slots, cloth));
    return r;
  }
  // The café's palettes, as a café scene sets them up.
  RandomColorManager* CafePalettes(std::vector<Color> skin, std::vector<Color> hair) {
    SaveLoadDataManager::Instance()->Load();
    GameObject* hub = GameObject::Create("GameManager");
    hub->SetActive(false);
    GameManager* gm = hub->AddComponent<GameManager>();
    auto* palettes = GameObject::Create("RandomColorManager")->AddComponent<RandomColorManager>();
    palettes->skinColors = std::move(skin);
    palettes->hairColors = std::move(hair);
    gm->randomColorManager = palettes;
    hub->SetActive(true);
    return palettes;
  }
  static Color Shown(const MeshRenderer* r, int slot) { return r->EffectiveColor(slot); }

  AssetDatabase* db = nullptr;
  Material* cloth = nullptr;
  Mesh* mesh = nullptr;
};

// Over many seeded draws of three variants: with canAllInactive every outcome (each variant,
// or none) comes about a quarter of the time; without it exactly one variant is always on,
// each about a third of the time.
TEST_F(LooksTest, ChildRandomizerKeepsOneVariantOrWithCanAllInactiveSometimesNone) {
  struct Case {
    bool canAllInactive;
    double noneShare;
    double eachShare;
  };
  for (const Case& c : {Case{true, 0.25, 0.25}, Case{false, 0.0, 1.0 / 3}}) {
    SCOPED_TRACE(c.canAllInactive ? "canAllInactive" : "one always on");
    NewWorld(7);
    constexpr int DRAWS = 2000;
    std::vector<ChildRandomizer*> parts;
    for (int i = 0; i < DRAWS; ++i) {
      GameObject* part = GameObject::Create("Hair");
      for (const char* style : {"Short", "Long", "Spiky"}) GameObject::Create(style, part->transform());
      auto* r = part->AddComponent<ChildRandomizer>();
      r->canAllInactive = c.canAllInactive;
      parts.push_back(r);
    }
    Frames(1);
    int none = 0;
    std::array<int, 3> kept{};
    for (ChildRandomizer* r : parts) {
      ASSERT_EQ(r->children.size(), 3u);
      int on = 0;
      for (int i = 0; i < 3; ++i)
        if (r->children[i]->activeSelf()) {
          ++on;
          ++kept[i];
        }
      ASSERT_LE(on, 1) << "two variants of one part are on";
      if (on == 0) ++none;
    }
    EXPECT_NEAR(none / double(DRAWS), c.noneShare, 0.04);
    for (int k : kept) EXPECT_NEAR(k / double(DRAWS), c.eachShare, 0.04);
  }
}

// Palette colour i goes to slot materialIndex[i], for i below both counts; slots not listed
// keep their material, and a listed slot the renderer lacks is named, not painted elsewhere.
TEST_F(LooksTest, PaketanPaintsPaletteColoursOntoTheListedSlotsInOrder) {
  struct Case {
    const char* name;
    std::vector<int> slots;
    std::vector<Color> palette;
    std::array<Color, 3> expected;
    bool warns;
  };
  const std::vector<Case> cases = {
      {"palette and slots alike", {0, 1, 2}, {RED, GREEN, BLUE}, {RED, GREEN, BLUE}, false},
      {"slots out of order", {2, 0}, {RED, GREEN, BLUE}, {GREEN, GREY, RED}, false},
      {"palette shorter than slots", {0, 1, 2}, {RED}, {RED, GREY, GREY}, false},
      {"slots fewer than colours", {1}, {RED, GREEN, BLUE}, {GREY, RED, GREY}, false},
      {"a slot the renderer lacks", {5, 1}, {RED, GREEN}, {GREY, GREEN, GREY}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer* body = Part(c.name, 3);
    auto* paint = body->gameObject()->AddComponent<MeshColorRandomizerPaketan>();
    paint->mesh = body;
    paint->materialIndex = c.slots;
    paint->paketColors = {ColorPaket{c.palette}};
    const int warningsBefore = log.Count(LogLevel::Warning, "no material slot");
    Frames(1);
    EXPECT_EQ(paint->colorsToApply, c.palette);
    for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(Shown(body, slot), c.expected[slot]) << "slot " << slot;
    EXPECT_EQ(log.Count(LogLevel::Warning, "no material slot") > warningsBefore, c.warns);
  }
  EXPECT_EQ(cloth->baseColor, GREY) << "the shared material was painted";
}

// Paketan draws whole palettes: shirt and trousers always come from the same set.
TEST_F(LooksTest, PaketanNeverMixesTwoPalettes) {
  std::vector<MeshRenderer*> bodies;
  for (int i = 0; i < 60; ++i) {
    MeshRenderer* body = Part("Body", 2);
    auto* paint = body->gameObject()->AddComponent<MeshColorRandomizerPaketan>();
    paint->mesh = body;
    paint->materialIndex = {0, 1};
    paint->paketColors = {ColorPaket{{RED, GREEN}}, ColorPaket{{BLUE, GREY}}};
    bodies.push_back(body);
  }
  Frames(1);
  int first = 0;
  for (MeshRenderer* body : bodies) {
    const bool isFirst = Shown(body, 0) == RED;
    EXPECT_EQ(Shown(body, 1), isFirst ? GREEN : GREY);
    if (!isFirst) {
      EXPECT_EQ(Shown(body, 0), BLUE);
    }
    first += isFirst;
  }
  EXPECT_GT(first, 0);
  EXPECT_LT(first, 60);
}

// Skin and hair come from the café's palettes; outside a café (no game manager, or one
// without palettes) and with empty palettes they stay white. Custom colours draw from their own
// list and stay white when it is empty.
TEST_F(LooksTest, SkinAndHairTakeTheCafePalettesAndStayWhiteWithoutThem) {
  enum class Cafe { None, WithoutPalettes, Palettes, EmptyPalettes };
  struct Case {
    const char* name;
    Cafe cafe;
    ColorType type;
    std::vector<Color> custom;
    Color expected;
  };
  const std::vector<Case> cases = {
      {"skin in the café", Cafe::Palettes, ColorType::Skin, {}, RED},
      {"hair in the café", Cafe::Palettes, ColorType::Hair, {}, BLUE},
      {"skin outside a café", Cafe::None, ColorType::Skin, {}, Color::White()},
      {"hair with a game manager but no palettes", Cafe::WithoutPalettes, ColorType::Hair, {}, Color::White()},
      {"skin with empty palettes", Cafe::EmptyPalettes, ColorType::Skin, {}, Color::White()},
      {"custom colour", Cafe::None, ColorType::Custom, {GREEN}, GREEN},
      {"custom without colours", Cafe::Palettes, ColorType::Custom, {}, Color::White()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld(1);
    if (c.cafe == Cafe::Palettes) CafePalettes({RED}, {BLUE});
    if (c.cafe == Cafe::EmptyPalettes) CafePalettes({}, {});
    if (c.cafe == Cafe::WithoutPalettes) {
      SaveLoadDataManager::Instance()->Load();
      GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    MeshRenderer* head = Part("Head", 2);
    auto* paint = head->gameObject()->AddComponent<MeshColorRandomizer>();
    paint->type = c.type;
    paint->customColors = c.custom;
    paint->mesh = head;
    paint->materialIndex = {1};
    Frames(1);
    EXPECT_EQ(paint->ColorToApply(), c.expected);
    EXPECT_EQ(Shown(head, 1), c.expected);
    EXPECT_EQ(Shown(head, 0), GREY) << "an unlisted slot was painted";
  }
}

// Two hair styles under a ChildRandomizer, each drawing its own colour; the brows follow
// whichever style was kept — over several seeds both styles get kept at least once.
TEST_F(LooksTest, FollowerTakesTheColourOfTheVariantSwitchedOn) {
  std::array<int, 2> followed{};
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    NewWorld(seed);
    GameObject* hair = GameObject::Create("Hair");
    std::array<MeshColorRandomizer*, 2> styles{};
    const std::array<Color, 2> colours = {RED, BLUE};
    for (int i = 0; i < 2; ++i) {
      MeshRenderer* style = Part(i ? "Long" : "Short", 1, hair->transform());
      styles[i] = style->gameObject()->AddComponent<MeshColorRandomizer>();
      styles[i]->customColors = {colours[i]};
      styles[i]->mesh = style;
      styles[i]->materialIndex = {0};
    }
    hair->AddComponent<ChildRandomizer>();
    MeshRenderer* brows = Part("Brows", 1);
    auto* follow = brows->gameObject()->AddComponent<MeshColorFollower>();
    follow->colorRandomizers = {styles[0], styles[1]};
    follow->mesh = brows;
    follow->materialIndex = {0};

    Frames(1);
    const int kept = styles[0]->gameObject()->activeSelf() ? 0 : 1;
    ASSERT_TRUE(styles[kept]->gameObject()->activeSelf());
    EXPECT_EQ(Shown(brows, 0), colours[kept]) << "seed " << seed;
    ++followed[kept];
  }
  EXPECT_GT(followed[0], 0);
  EXPECT_GT(followed[1], 0);
}

// With none of its randomizers switched on the follower leaves its material alone.
TEST_F(LooksTest, FollowerWithNoVariantOnKeepsItsOwnColour) {
  MeshRenderer* hat = Part("Hat", 1);
  auto* hatColour = hat->gameObject()->AddComponent<MeshColorRandomizer>();
  hatColour->customColors = {RED};
  hatColour->mesh = hat;
  hatColour->materialIndex = {0};
  hat->gameObject()->SetActive(false);
  MeshRenderer* band = Part("Band", 1);
  auto* follow = band->gameObject()->AddComponent<MeshColorFollower>();
  follow->colorRandomizers = {hatColour};
  follow->mesh = band;
  follow->materialIndex = {0};
  Frames(2);
  EXPECT_EQ(Shown(band, 0), GREY);
}

// A sleeve wears what the shirt shows, whether a palette chose it or the material did.
TEST_F(LooksTest, MaterialFollowerCopiesTheShownColourAfterThePaletteChose) {
  MeshRenderer* body = Part("Body", 2);
  auto* paint = body->gameObject()->AddComponent<MeshColorRandomizerPaketan>();
  paint->mesh = body;
  paint->materialIndex = {0, 1};
  paint->paketColors = {ColorPaket{{RED, BLUE}}};
  MeshRenderer* sleeve = Part("Sleeve", 1);
  MeshRenderer* leg = Part("Leg", 2);
  auto follow = [&](MeshRenderer* r, int from, std::vector<int> slots) {
    auto* f = r->gameObject()->AddComponent<MaterialColorFollower>();
    f->source = body;
    f->sourceIndex = from;
    f->mesh = r;
    f->materialIndex = std::move(slots);
  };
  follow(sleeve, 0, {0});
  follow(leg, 1, {0});
  Frames(1);
  EXPECT_EQ(Shown(sleeve, 0), RED);
  EXPECT_EQ(Shown(leg, 0), BLUE);
  EXPECT_EQ(Shown(leg, 1), GREY);
}

TEST_F(LooksTest, TextureRandomizerSetsTheBaseMapOfEveryListedSlot) {
  auto tex = std::make_unique<Texture>();
  tex->SetId("stripes");
  Texture* stripes = static_cast<Texture*>(db->Add(std::move(tex)));
  MeshRenderer* body = Part("Body", 3);
  auto* print = body->gameObject()->AddComponent<MeshTextureRandomizer>();
  print->textures = {stripes};
  print->mesh = body;
  print->materialIndex = {0, 2};
  Frames(1);
  EXPECT_EQ(body->EffectiveTexture(0), stripes);
  EXPECT_EQ(body->EffectiveTexture(1), nullptr);
  EXPECT_EQ(body->EffectiveTexture(2), stripes);
}

}  // namespace
}  // namespace nk
