// Every shipped data file loads without a single error: the layer table, every template and
// asset (checked together), and every scene. Add data, keep this green.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/scene/game_data.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template_registry.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> JsonFiles(const fs::path& dir, bool recursive) {
  std::vector<fs::path> out;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return out;
  if (recursive) {
    for (const auto& e : fs::recursive_directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  } else {
    for (const auto& e : fs::directory_iterator(dir))
      if (e.is_regular_file() && e.path().extension() == ".json") out.push_back(e.path());
  }
  std::sort(out.begin(), out.end());
  return out;
}

class DataFilesTest : public WorldTest {
 protected:
  ~DataFilesTest() override { Layers::Reset(); }
  fs::path data = NK_SOURCE_DATA_DIR;
};

TEST_F(DataFilesTest, LayersTemplatesAndAssetsLoadWithoutErrors) {
  LoadResult r = GameData::LoadAll(*world, data);
  ASSERT_TRUE(r.ok()) << r.Text();
  EXPECT_EQ(world->Service<TemplateRegistry>().Count(), JsonFiles(data / "templates", true).size());
}

TEST_F(DataFilesTest, EveryShippedSceneLoadsAndWakes) {
  ASSERT_TRUE(GameData::LoadAll(*world, data).ok());
  std::vector<fs::path> scenes = JsonFiles(data / "scenes", false);
  ASSERT_FALSE(scenes.empty());
  auto& manager = world->Service<SceneManager>();
  for (const auto& file : scenes) {
    std::string name = file.stem().string();
    SCOPED_TRACE(name);
    Scene* s = manager.LoadScene(name);
    ASSERT_NE(s, nullptr) << manager.lastResult().Text();
    Frames(2);
    EXPECT_TRUE(s->isLive());
    EXPECT_EQ(world->ActiveScene(), s);
    EXPECT_FALSE(s->roots().empty());
  }
  // Scenes live in data/scenes itself; a subfolder would never be found by name.
  for (const auto& f : JsonFiles(data / "scenes", true)) EXPECT_EQ(f.parent_path(), data / "scenes") << f;
}

}  // namespace
}  // namespace nk::test
