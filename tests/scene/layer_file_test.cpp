// The layer table in data: names, tags and the collision matrix, checked before it applies.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/layers.h"
#include "platform/scene/layer_file.h"
#include "scene/scene_fixture.h"

namespace nk::test {
namespace {

class LayerFileTest : public ::testing::Test {
 protected:
  void SetUp() override { Layers::Reset(); }
  void TearDown() override { Layers::Reset(); }
};

TEST_F(LayerFileTest, ShippedTableNamesTheGameLayersTagsAndWhoTouchesWhom) {
  LoadResult r = LayerFile::Load(ShippedData() / "layers.json");
  ASSERT_TRUE(r.ok()) << r.Text();
  for (const char* name : {"Default", "Ground", "Wall", "Pickables", "InteractableNPC", "NonCollision", "ObjectGhost",
                           "RaycastThrough", "Player", "Ignore Raycast", "UI"})
    EXPECT_GE(Layers::NameToLayer(name), 0) << name;
  EXPECT_EQ(Layers::NameToLayer("Default"), 0);
  for (const char* tag : {"Untagged", "Player", "Chair", "Monitor", "Keyboard", "Tower", "Table", "Mouse", "MiscPickables",
                          "BasketBall", "PaintCan", "PaintRack", "PaintableWall", "TrashArea", "Bocah", "Bomber", "Hantu",
                          "CustomerKabur", "PintuMusang", "Tuyul", "Polisi", "Waypoint", "Pedestrian"})
    EXPECT_TRUE(Layers::IsTag(tag)) << tag;

  auto L = [](const char* n) { return Layers::NameToLayer(n); };
  // The held object passes through everything, itself included.
  for (int other = 0; other < 32; ++other) EXPECT_FALSE(Layers::Collides(L("NonCollision"), other)) << other;
  // The placement preview is blocked by furniture and walls, not by the floor it rests on.
  EXPECT_TRUE(Layers::Collides(L("ObjectGhost"), L("Pickables")));
  EXPECT_TRUE(Layers::Collides(L("ObjectGhost"), L("Wall")));
  EXPECT_TRUE(Layers::Collides(L("ObjectGhost"), L("Default")));
  EXPECT_FALSE(Layers::Collides(L("ObjectGhost"), L("Ground")));
  EXPECT_FALSE(Layers::Collides(L("Ground"), L("ObjectGhost")));
  EXPECT_FALSE(Layers::Collides(L("ObjectGhost"), L("ObjectGhost")));
  EXPECT_FALSE(Layers::Collides(L("RaycastThrough"), L("RaycastThrough")));
  EXPECT_TRUE(Layers::Collides(L("RaycastThrough"), L("Ground")));
  EXPECT_TRUE(Layers::Collides(L("Pickables"), L("Ground")));
  EXPECT_TRUE(Layers::Collides(L("Player"), L("Pickables")));
}

TEST_F(LayerFileTest, MistakesAreReportedAndLeaveTheTableAsItWas) {
  struct Case {
    const char* text;
    const char* mention;
  };
  const Case cases[] = {
      {R"({"layers": [{"number": 0, "name": "Default", "comment": "c"}, {"number": 0, "name": "Floor", "comment": "c"}], "tags": []})",
       "layer 'Floor': number 0 is also 'Default'"},
      {R"({"layers": [{"number": 0, "name": "Default", "comment": "c"}, {"number": 3, "name": "Default", "comment": "c"}], "tags": []})",
       "the name is used twice"},
      {R"({"layers": [{"number": 32, "name": "High", "comment": "c"}], "tags": []})", "from 0 to 31"},
      {R"({"layers": [{"number": 0, "name": "Default"}], "tags": []})", "layer 'Default': comment: say what the layer touches"},
      {R"({"layers": [{"number": 0, "name": "Default", "comment": "c", "ignores": ["Nope"]}], "tags": []})",
       "ignores: unknown layer 'Nope'"},
      {R"({"layers": [{"number": 1, "name": "Floor", "comment": "c"}], "tags": []})", "layer 0 must be \"Default\""},
      {R"({"layers": [{"number": 0, "name": "Default", "comment": "c"}], "tags": ["A", "A"]})", "tag 'A' is listed twice"},
      {R"({"layers": [{"number": 0, "name": "Default", "comment": "c", "colour": 1}], "tags": []})", "unknown key 'colour'"},
      {R"({"layers": []})", "tags: expected a list"},
      {R"({"layers": [], "tags": [], "matrix": 1})", "unknown key 'matrix'"},
      {R"({"layers": [)", "not valid JSON"},
  };
  Layers::SetName(9, "Kept");
  Layers::AddTag("KeptTag");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LoadResult r = LayerFile::LoadText(c.text, "layers.json");
    EXPECT_TRUE(r.Mentions(c.mention)) << r.Text();
    EXPECT_EQ(Layers::NameToLayer("Kept"), 9);
    EXPECT_TRUE(Layers::IsTag("KeptTag"));
  }
}

TEST_F(LayerFileTest, AFileReplacesTheWholeTable) {
  Layers::SetName(9, "Stale");
  LoadResult r = LayerFile::LoadText(R"({"layers": [
      {"number": 0, "name": "Default", "comment": "c"},
      {"number": 8, "name": "Ghost", "comment": "c", "ignores": ["*"]},
      {"number": 9, "name": "Solid", "comment": "c", "ignores": ["Solid"]}], "tags": ["Box"]})",
                                     "layers.json");
  ASSERT_TRUE(r.ok()) << r.Text();
  EXPECT_EQ(Layers::NameToLayer("Stale"), -1);
  EXPECT_EQ(Layers::NameToLayer("UI"), -1);  // the file names every layer
  EXPECT_FALSE(Layers::Collides(8, 0));
  EXPECT_FALSE(Layers::Collides(0, 8));
  EXPECT_FALSE(Layers::Collides(9, 9));
  EXPECT_TRUE(Layers::Collides(9, 0));
  EXPECT_TRUE(Layers::IsTag("Box"));
  EXPECT_TRUE(Layers::IsTag("Untagged"));
}

}  // namespace
}  // namespace nk::test
