// The scene catalogue's lookups: first match wins, rare posters before common ones, random
// posters from the catalogue's own stream, and the catalogue wired from scene data.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/data_manager.h"
#include "platform/core/asset.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/scene_loader.h"
#include "platform/scene/template_registry.h"
#include "support/test_world.h"

namespace nk {
namespace {

class DataManagerTest : public test::WorldTest {
 protected:
  DataManagerTest() { manager = GameObject::Create("DataManager")->AddComponent<DataManager>(); }

  Texture* NewTexture(const std::string& id) {
    textures.push_back(std::make_unique<Texture>());
    textures.back()->SetId(id);
    return textures.back().get();
  }
  BuildItem* NewBuildItem(const std::string& id, const std::string& label) {
    buildItems.push_back(std::make_unique<BuildItem>());
    buildItems.back()->SetId(id);
    buildItems.back()->Name = label;
    return buildItems.back().get();
  }
  PaintDataItem* NewPaint(const std::string& id, Color c) {
    paints.push_back(std::make_unique<PaintDataItem>());
    paints.back()->_itemID = id;
    paints.back()->color = c;
    return paints.back().get();
  }
  static PosterData Poster(const std::string& id, Texture* t) {
    PosterData p;
    p._posterID = id;
    p._posterSprite = t;
    return p;
  }

  std::vector<std::unique_ptr<Texture>> textures;
  std::vector<std::unique_ptr<BuildItem>> buildItems;
  std::vector<std::unique_ptr<PaintDataItem>> paints;
  DataManager* manager = nullptr;
};

TEST_F(DataManagerTest, IsTheScenesInstance) { EXPECT_EQ(DataManager::Instance(), manager); }

TEST_F(DataManagerTest, BuildItemLookupTakesTheFirstOfSameNamedItems) {
  BuildItem* first = NewBuildItem("meja-kayu", "first");
  BuildItem* second = NewBuildItem("meja-kayu", "second");
  BuildItem* other = NewBuildItem("kursi", "chair");
  manager->_buildItems = {other, first, second};
  EXPECT_EQ(manager->GetBuildItemTemplate("meja-kayu"), first);
  EXPECT_EQ(manager->GetBuildItemTemplate("kursi"), other);
  // Exact, case-sensitive, whole text.
  EXPECT_EQ(manager->GetBuildItemTemplate("Meja-kayu"), nullptr);
  EXPECT_EQ(manager->GetBuildItemTemplate("meja"), nullptr);
  EXPECT_EQ(manager->GetBuildItemTemplate(""), nullptr);
}

TEST_F(DataManagerTest, PosterPictureSearchesEveryRarePosterBeforeTheCommonOnes) {
  Texture* rareGold = NewTexture("rare-gold");
  Texture* rareGoldLater = NewTexture("rare-gold-2");
  Texture* commonGold = NewTexture("common-gold");
  Texture* commonCat = NewTexture("common-cat");
  // The shared id sits first among the common posters and last among the rare ones.
  manager->_posterRareDatas = {Poster("poster-r-1", NewTexture("r1")), Poster("poster-gold", rareGold),
                               Poster("poster-gold", rareGoldLater)};
  manager->_posterCommonDatas = {Poster("poster-gold", commonGold), Poster("poster-c-cat", commonCat)};

  struct Case {
    const char* id;
    Texture* expected;
  };
  for (const Case& c : {Case{"poster-gold", rareGold}, Case{"poster-c-cat", commonCat}, Case{"poster-r-9", nullptr},
                        Case{"POSTER-GOLD", nullptr}}) {
    EXPECT_EQ(manager->GetPosterTexture(c.id), c.expected) << c.id;
  }
}

TEST_F(DataManagerTest, RandomPosterComesFromTheCatalogueStream) {
  manager->_posterRareDatas = {Poster("r0", nullptr), Poster("r1", nullptr), Poster("r2", nullptr)};
  manager->_posterCommonDatas = {Poster("c0", nullptr), Poster("c1", nullptr)};
  Random::Stream("catalogue").InjectInts({2, 0, 1});
  EXPECT_EQ(manager->GetRandomRarePosterID(), "r2");
  EXPECT_EQ(manager->GetRandomRarePosterID(), "r0");
  EXPECT_EQ(manager->GetRandomCommonPosterID(), "c1");

  // Uniform over the whole list, both ends included.
  std::set<std::string> seen;
  for (int i = 0; i < 200; ++i) seen.insert(manager->GetRandomRarePosterID());
  EXPECT_EQ(seen, (std::set<std::string>{"r0", "r1", "r2"}));
}

TEST_F(DataManagerTest, RandomPosterFromOneEntryIsThatEntryAndAnEmptyListDrawsNothing) {
  manager->_posterRareDatas = {Poster("poster-r-only", nullptr)};
  for (int i = 0; i < 20; ++i) EXPECT_EQ(manager->GetRandomRarePosterID(), "poster-r-only");

  Random::Stream("catalogue").InjectInts({7});
  EXPECT_EQ(manager->GetRandomCommonPosterID(), "");
  // The injected draw is still waiting: the empty list took nothing from the stream.
  EXPECT_EQ(Random::Stream("catalogue").Range(0, 100), 7);
}

TEST_F(DataManagerTest, PaintLookupsTakeTheFirstMatch) {
  PaintDataItem* red = NewPaint("paint-red", Color{1, 0, 0, 1});
  PaintDataItem* redAgain = NewPaint("paint-red", Color{0.5f, 0, 0, 1});
  PaintDataItem* blue = NewPaint("paint-blue", Color{0, 0, 1, 1});
  manager->_paintDatas = {blue, red, redAgain};
  EXPECT_EQ(manager->GetPaintData("paint-red"), red);
  EXPECT_EQ(manager->GetPaintColor("paint-red"), red->color);
  EXPECT_EQ(manager->GetPaintColor("paint-blue"), blue->color);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);

  EXPECT_EQ(manager->GetPaintData("paint-green"), nullptr);
  EXPECT_EQ(manager->GetPaintColor("paint-green"), Color::White());
  EXPECT_EQ(log.Count(LogLevel::Warning, "paint-green"), 1);
}

// The catalogue as a content author writes it: assets, templates and the manager in a scene.
TEST(DataManagerDataTest, WiredFromSceneData) {
  test::TempDataDir dir;
  World world;
  ContentLoader content(world);
  content.AddTemplateText(R"({"components": []})", "templates/MejaKayu.json");
  content.AddTemplateText(R"({"components": []})", "templates/MejaKayuGhost.json");
  content.AddAssetsText(R"({"assets": [
    {"type": "Texture", "id": "tex-poster-gold"},
    {"type": "Texture", "id": "tex-poster-cat"},
    {"type": "BuildItem", "id": "meja-kayu", "Name": "Wooden table", "UiPicture": "ui-meja-kayu",
     "Template": {"template": "MejaKayu"}, "ghostCache": {"template": "MejaKayuGhost"}, "wishingWellPoint": 3},
    {"type": "BuildItem", "id": "poster-frame", "UiPicture": "ui-poster", "Template": {"template": "MejaKayu"},
     "ghostCache": null, "isWallObject": true, "notPlaceableOnTable": true},
    {"type": "PaintDataItem", "id": "paint-mint", "_itemID": "paint-mint", "_icon": "icon-paint",
     "_price": 300, "color": [0.6, 1, 0.8]}
  ]})", "assets/catalogue.json");
  LoadResult r = content.Load();
  ASSERT_TRUE(r.ok()) << r.Text();

  r = SceneLoader::LoadText(world, R"({"objects": [{"name": "DataManager", "components": [{"type": "DataManager",
    "_buildItems": [{"asset": "meja-kayu"}, {"asset": "poster-frame"}],
    "_posterRareDatas": [{"_posterID": "poster-r-gold", "_posterSprite": {"asset": "tex-poster-gold"}}],
    "_posterCommonDatas": [{"_posterSprite": {"asset": "tex-poster-cat"}}],
    "_paintDatas": [{"asset": "paint-mint"}]}]}]})", "scenes/Catalogue.json");
  ASSERT_TRUE(r.ok()) << r.Text();

  DataManager* m = DataManager::Instance();
  ASSERT_NE(m, nullptr);
  BuildItem* table = m->GetBuildItemTemplate("meja-kayu");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->Template.Get(), world.Service<TemplateRegistry>().Find("MejaKayu"));
  EXPECT_EQ(table->ghostCache.Get(), world.Service<TemplateRegistry>().Find("MejaKayuGhost"));
  EXPECT_EQ(table->wishingWellPoint, 3);
  EXPECT_FALSE(table->isWallObject);
  BuildItem* frame = m->GetBuildItemTemplate("poster-frame");
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isWallObject);
  EXPECT_TRUE(frame->notPlaceableOnTable);
  EXPECT_EQ(frame->Name, "");

  auto& db = world.Service<AssetDatabase>();
  EXPECT_EQ(m->GetPosterTexture("poster-r-gold"), db.Find("tex-poster-gold"));
  // A poster that leaves its id out is "poster-c-1".
  EXPECT_EQ(m->GetPosterTexture("poster-c-1"), db.Find("tex-poster-cat"));
  EXPECT_FLOAT_EQ(m->GetPaintColor("paint-mint").b, 0.8f);
}

TEST(DataManagerDataTest, BuildItemListRefusesOtherAssets) {
  test::TempDataDir dir;
  World world;
  ContentLoader content(world);
  content.AddAssetsText(R"({"assets": [{"type": "PaintDataItem", "id": "paint-mint", "_icon": "i", "_price": 1,
    "color": "#FFFFFF"}]})", "assets/catalogue.json");
  ASSERT_TRUE(content.Load().ok());
  LoadResult r = SceneLoader::LoadText(world, R"({"objects": [{"name": "DataManager", "components": [{"type": "DataManager",
    "_buildItems": [{"asset": "paint-mint"}], "_posterRareDatas": [], "_posterCommonDatas": [], "_paintDatas": []}]}]})",
                                       "scenes/Catalogue.json");
  EXPECT_TRUE(r.Mentions("_buildItems")) << r.Text();
}

}  // namespace
}  // namespace nk
