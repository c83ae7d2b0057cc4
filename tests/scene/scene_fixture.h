// A world with the shipped layer table loaded, and shorthands for loading JSON snippets.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/layers.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/layer_file.h"
#include "platform/scene/load_result.h"
#include "platform/scene/scene_loader.h"
#include "scene/scene_test_types.h"
#include "support/test_world.h"

namespace nk::test {

inline std::filesystem::path ShippedData() { return NK_SOURCE_DATA_DIR; }
inline std::filesystem::path TestData() { return NK_TEST_DATA_DIR; }

class SceneDataTest : public WorldTest {
 protected:
  SceneDataTest() {
    // The layer table is process-wide: every test starts from the shipped one.
    Layers::Reset();
    LoadResult r = LayerFile::Load(ShippedData() / "layers.json");
    EXPECT_TRUE(r.ok()) << r.Text();
  }
  ~SceneDataTest() override { Layers::Reset(); }

  LoadResult LoadScene(const std::string& text, const std::string& file = "scenes/Test.json") {
    return SceneLoader::LoadText(*world, text, file);
  }
  // Templates as (file name, text), assets as (file name, text), checked together.
  LoadResult LoadContent(const std::vector<std::pair<std::string, std::string>>& templates,
                         const std::vector<std::pair<std::string, std::string>>& assets = {}) {
    ContentLoader c(*world);
    for (const auto& [name, text] : templates) c.AddTemplateText(text, name);
    for (const auto& [name, text] : assets) c.AddAssetsText(text, name);
    return c.Load();
  }
  template <class T>
  T* Find(const std::string& path) {
    GameObject* go = world->FindByPath(path);
    return go ? go->GetComponent<T>() : nullptr;
  }
};

}  // namespace nk::test
