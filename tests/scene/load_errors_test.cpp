// Every mistake in a data file is an error naming the file, the object path and the component
// and field; all of a file's errors are reported together and nothing of the file stays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/scene/template_registry.h"
#include "scene/scene_fixture.h"

namespace nk::test {
namespace {

struct SceneErrorCase {
  const char* what;
  const char* box;                      // JSON of the object "Room/Box" (the first error's home)
  std::vector<const char*> mentions;    // each must appear in the one error's text
};

// Room holds Box (the case), plus Panel (with a ScenePoker) and Plain (no components).
std::string RoomWith(const std::string& box) {
  return R"json({"objects": [{"name": "Room", "children": [)json" + box +
         R"json(, {"name": "Panel", "components": [{"type": "ScenePoker"}]}, {"name": "Plain"}]}]})json";
}

// A probe with its two required fields and `extra` (one more key, or empty).
std::string Probe(const std::string& extra) {
  return R"json({"name": "Box", "components": [{"type": "SceneProbe", "count": 1, "label": "x")json" +
         (extra.empty() ? "" : ", " + extra) + "}]}";
}

const std::vector<SceneErrorCase>& Cases() {
  static const std::vector<SceneErrorCase> cases = {
      {"missing required field", R"json({"name": "Box", "components": [{"type": "SceneProbe", "label": "x"}]})json",
       {"SceneProbe.count", "missing field"}},
      {"unknown field", nullptr, {"SceneProbe", "unknown field 'speeed'"}},
      {"unknown component type", R"json({"name": "Box", "components": [{"type": "NoSuchThing"}]})json",
       {"components[0]", "unknown component type 'NoSuchThing'"}},
      {"asset type as component", R"json({"name": "Box", "components": [{"type": "ProbeItem"}]})json",
       {"'ProbeItem' is an asset type"}},
      {"Transform as component", R"json({"name": "Box", "components": [{"type": "Transform"}]})json",
       {"use position, rotation and scale"}},
      {"text for a number", nullptr, {"SceneProbe.speed", "expected a number, got a string"}},
      {"fraction for a whole number", nullptr, {"SceneProbe.mask", "expected a whole number"}},
      {"whole number out of range", nullptr, {"SceneProbe.mask", "out of range"}},
      {"float out of range", nullptr, {"SceneProbe.speed", "out of range"}},
      // Numbers too large for a double: the JSON parser refuses them with an exception of its own.
      {"float beyond a double", nullptr, {"SceneProbe.speed", "number out of range"}},
      {"negative float beyond a double", nullptr, {"SceneProbe.offset[1]", "number out of range"}},
      {"double beyond a double", nullptr, {"SceneProbe.precise", "number out of range"}},
      {"whole number with an exponent", nullptr, {"SceneProbe.mask", "whole number out of range"}},
      {"whole number beyond a double", nullptr, {"SceneProbe.numbers[0]", "whole number out of range"}},
      {"whole number of many digits", nullptr, {"SceneProbe.mask", "whole number out of range"}},
      {"list item beyond a double", nullptr, {"SceneProbe.prices[0].amount", "number out of range"}},
      {"call argument beyond a double", nullptr, {"SceneProbe.onPoke[0].arg", "whole number out of range"}},
      {"position beyond a double", R"json({"name": "Box", "position": [0, 1e400, 0]})json", {"position[1]", "out of range"}},
      {"bool as number", nullptr, {"SceneProbe.flag", "expected a bool"}},
      {"unknown enum name", nullptr, {"SceneProbe.mood", "ProbeMood", "Calm, Angry, Scared", "'Happy'"}},
      {"vector of the wrong size", nullptr, {"SceneProbe.offset", "list of 3 numbers"}},
      {"bad colour text", nullptr, {"SceneProbe.tint", "'#GG0000'"}},
      {"list expected", nullptr, {"SceneProbe.numbers", "expected a list"}},
      {"bad list element", nullptr, {"SceneProbe.numbers[1]", "expected a whole number"}},
      {"record without required field", nullptr, {"SceneProbe.prices[0].amount", "missing field"}},
      {"unknown layer in a mask", nullptr, {"SceneProbe.mask", "unknown layer 'Nope'"}},
      {"reference to a missing object", nullptr, {"SceneProbe.target", "no object named 'Nope' in 'Room'"}},
      {"reference to an object without the component", nullptr, {"SceneProbe.partner", "'Room/Plain' has no SceneProbe"}},
      {"ambiguous reference", nullptr, {"SceneProbe.target", "more than one object named 'Twin'"}},
      {"relative reference in a scene", nullptr, {"SceneProbe.target", "only templates use"}},
      {"reference in an unknown form", nullptr, {"SceneProbe.target", "got the key 'object'"}},
      {"unknown asset", nullptr, {"SceneProbe.item", "unknown asset 'nope'"}},
      {"asset of another type", nullptr, {"SceneProbe.item", "'beep' is a ProbeSound, not a ProbeItem"}},
      {"unknown template as a value", nullptr, {"SceneProbe.prefab", "unknown template 'Nope'"}},
      {"call to an unknown method", nullptr, {"SceneProbe.onPoke[0]", "ScenePoker has no registered method 'Nope'"}},
      {"call to an unknown type", nullptr, {"SceneProbe.onPoke[0]", "unknown component type 'Nobody'"}},
      {"call on an object without the component", nullptr, {"SceneProbe.onPoke[0]", "has no ScenePoker"}},
      {"call without its argument", nullptr, {"SceneProbe.onPoke[0]", "takes a whole-number argument"}},
      {"call with a surplus argument", nullptr, {"SceneProbe.onPoke[0]", "takes no argument"}},
      {"call argument of the wrong kind", nullptr, {"SceneProbe.onPoke[0].arg", "expected a string"}},
      {"call without a target key", nullptr, {"SceneProbe.onPoke[0]", "missing field 'target'"}},
      {"call to a missing target", nullptr, {"SceneProbe.onPoke[0].target", "no object named 'Ghost'"}},
      {"undeclared tag", R"json({"name": "Box", "tag": "Nope"})json", {"tag", "undeclared tag 'Nope'"}},
      {"unknown layer", R"json({"name": "Box", "layer": "Nope"})json", {"layer", "unknown layer 'Nope'"}},
      {"unknown object key", R"json({"name": "Box", "positon": [0, 0, 0]})json", {"unknown key 'positon'"}},
      {"bad position", R"json({"name": "Box", "position": [0, 0]})json", {"position", "list of 3 numbers"}},
      {"unknown template instance", R"json({"template": "Nope", "name": "Box"})json", {"unknown template 'Nope'"}},
      {"override of a missing component", R"json({"template": "Crate", "name": "Box", "overrides": {"ScenePoker": {}}})json",
       {"overrides", "has no ScenePoker"}},
      {"override of an unknown field", R"json({"template": "Crate", "name": "Box", "overrides": {"SceneProbe": {"nope": 1}}})json",
       {"SceneProbe", "unknown field 'nope'"}},
  };
  return cases;
}

// The probe's extra key for the cases that only vary one field.
std::string ExtraFor(const std::string& what) {
  static const std::vector<std::pair<const char*, std::string>> extras = {
      {"unknown field", R"json("speeed": 1)json"},
      {"text for a number", R"json("speed": "fast")json"},
      {"fraction for a whole number", R"json("mask": 2.5)json"},
      {"whole number out of range", R"json("mask": 3000000000)json"},
      {"float out of range", R"json("speed": 1e300)json"},
      {"float beyond a double", R"json("speed": 1e999)json"},
      {"negative float beyond a double", R"json("offset": [0, -1.5E+999, 0])json"},
      {"double beyond a double", R"json("precise": 1e999)json"},
      {"whole number with an exponent", R"json("mask": 1e20)json"},
      {"whole number beyond a double", R"json("numbers": [1e999, 2])json"},
      {"whole number of many digits", R"json("mask": 1)json" + std::string(400, '0')},
      {"list item beyond a double", R"json("prices": [{"amount": 1e999}])json"},
      {"call argument beyond a double", R"json("onPoke": [{"target": {"ref": "Room/Panel"}, "method": "ScenePoker.Add", "arg": 1e999}])json"},
      {"bool as number", R"json("flag": 1)json"},
      {"unknown enum name", R"json("mood": "Happy")json"},
      {"vector of the wrong size", R"json("offset": [1, 2])json"},
      {"bad colour text", R"json("tint": "#GG0000")json"},
      {"list expected", R"json("numbers": 5)json"},
      {"bad list element", R"json("numbers": [1, "two"])json"},
      {"record without required field", R"json("prices": [{"currency": "Rp"}])json"},
      {"unknown layer in a mask", R"json("mask": {"layers": ["Default", "Nope"]})json"},
      {"reference to a missing object", R"json("target": {"ref": "Room/Nope"})json"},
      {"reference to an object without the component", R"json("partner": {"ref": "Room/Plain"})json"},
      {"ambiguous reference", R"json("target": {"ref": "Room/Twin"})json"},
      {"relative reference in a scene", R"json("target": {"ref": "./Plain"})json"},
      {"reference in an unknown form", R"json("target": {"object": "Room"})json"},
      {"unknown asset", R"json("item": {"asset": "nope"})json"},
      {"asset of another type", R"json("item": {"asset": "beep"})json"},
      {"unknown template as a value", R"json("prefab": {"template": "Nope"})json"},
      {"call to an unknown method", R"json("onPoke": [{"target": {"ref": "Room/Panel"}, "method": "ScenePoker.Nope"}])json"},
      {"call to an unknown type", R"json("onPoke": [{"target": {"ref": "Room/Panel"}, "method": "Nobody.Poke"}])json"},
      {"call on an object without the component", R"json("onPoke": [{"target": {"ref": "Room/Plain"}, "method": "ScenePoker.Poke"}])json"},
      {"call without its argument", R"json("onPoke": [{"target": {"ref": "Room/Panel"}, "method": "ScenePoker.Add"}])json"},
      {"call with a surplus argument", R"json("onPoke": [{"target": {"ref": "Room/Panel"}, "method": "ScenePoker.Poke", "arg": 1}])json"},
      {"call argument of the wrong kind", R"json("onPoke": [{"target": {"ref": "Room/Panel"}, "method": "ScenePoker.Say", "arg": 4}])json"},
      {"call without a target key", R"json("onPoke": [{"method": "ScenePoker.Poke"}])json"},
      {"call to a missing target", R"json("onPoke": [{"target": {"ref": "Room/Ghost"}, "method": "ScenePoker.Poke"}])json"},
  };
  for (auto [w, e] : extras)
    if (what == w) return e;
  return "";
}

class LoadErrorsTest : public SceneDataTest {
 protected:
  void SetUp() override {
    LoadResult r = LoadContent(
        {{"templates/Crate.json", R"json({"components": [{"type": "SceneProbe", "count": 1, "label": "crate"}]})json"}},
        {{"assets/items.json", R"json({"assets": [{"type": "ProbeItem", "id": "chair", "price": 1},
                                                  {"type": "ProbeSound", "id": "beep"}]})json"}});
    ASSERT_TRUE(r.ok()) << r.Text();
  }
};

TEST_F(LoadErrorsTest, EachMistakeIsOneErrorNamingFileObjectAndFieldAndNothingStays) {
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.what);
    std::string box = c.box ? c.box : Probe(ExtraFor(c.what));
    std::string text = RoomWith(box);
    if (std::string(c.what) == "ambiguous reference")
      text = RoomWith(box + R"json(, {"name": "Twin"}, {"name": "Twin"})json");
    size_t objectsBefore = world->ObjectCount();
    LoadResult r = LoadScene(text, "scenes/Bad.json");
    ASSERT_EQ(r.errors.size(), 1u) << r.Text();
    const LoadError& e = r.errors[0];
    EXPECT_EQ(e.file, "scenes/Bad.json");
    EXPECT_EQ(e.path, "Room/Box") << e.Text();
    for (const char* m : c.mentions) EXPECT_NE(e.Text().find(m), std::string::npos) << e.Text() << "\n  lacks: " << m;
    EXPECT_EQ(world->FindByPath("Room"), nullptr);
    EXPECT_EQ(world->ObjectCount(), objectsBefore);
  }
}

TEST_F(LoadErrorsTest, AllErrorsOfAFileAreReportedAndNoComponentWakes) {
  LoadResult r = LoadScene(R"json({"objects": [
    {"name": "Good", "components": [{"type": "SceneProbe", "count": 1, "label": "fine"}]},
    {"name": "A", "components": [{"type": "SceneProbe", "label": "x"}]},
    {"name": "B", "tag": "Nope", "children": [{"components": []}]},
    {"name": "C", "components": [{"type": "SceneProbe", "count": 1, "label": "x", "target": {"ref": "Nowhere"}}]}
  ]})json");
  EXPECT_EQ(r.errors.size(), 4u) << r.Text();
  EXPECT_TRUE(r.Mentions("scenes/Test.json: A: SceneProbe.count: missing field")) << r.Text();
  EXPECT_TRUE(r.Mentions("scenes/Test.json: B: tag: undeclared tag")) << r.Text();
  EXPECT_TRUE(r.Mentions("scenes/Test.json: B: an object needs a \"name\"")) << r.Text();
  EXPECT_TRUE(r.Mentions("scenes/Test.json: C: SceneProbe.target: reference 'Nowhere'")) << r.Text();
  EXPECT_EQ(world->FindByPath("Good"), nullptr);
  EXPECT_TRUE(world->FindObjectsOfType<SceneProbe>(true).empty());
}

TEST_F(LoadErrorsTest, BrokenFilesAreErrorsNotCrashes) {
  struct Case {
    const char* text;
    const char* mention;
  };
  const Case cases[] = {
      {"{\"objects\": [", "not valid JSON"},
      {"{\"objects\": [{\"name\": \"A\", \"name\": \"B\"}]}", "the key 'name' appears twice"},
      {"[1, 2]", "a scene file is {\"objects\": [...]}"},
      {"{\"objects\": 3}", "expected a list of objects"},
      {"{\"objects\": [], \"extra\": 1}", "unknown key 'extra'"},
      {"{\"objects\": [5]}", "expected an object, got a whole number"},
      {"{\"objects\": [{\"name\": \"A\", \"children\": {}}]}", "children: expected a list"},
      {"{\"objects\": [{\"name\": \"A\", \"components\": [{\"type\": \"SceneProbe\", \"count\": 1, \"label\": \"x\", "
       "\"prices\": [[[1]]]}]}]}",
       "expected a ProbePrice record"},
      {"{\"objects\": 1e999}", "expected a list of objects, got a number out of range"},
      // A number too large for a double does not hide a real syntax error, nor move its column.
      {"{\"objects\": [1e999, -2e999 x]}", "parse error at line 1, column 28: syntax error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    LoadResult r = LoadScene(c.text);
    EXPECT_FALSE(r.ok());
    EXPECT_TRUE(r.Mentions(c.mention)) << r.Text();
  }
  // Nesting beyond the limit is refused before anything walks it.
  std::string deep(5000, '[');
  deep += std::string(5000, ']');
  EXPECT_TRUE(LoadScene("{\"objects\": " + deep + "}").Mentions("nested deeper than")) << "deep lists";
}

// Templates and assets load as a set: a broken file is dropped, and so is everything that uses
// it, while unrelated files still load.
TEST_F(LoadErrorsTest, ContentFilesThatUseABrokenFileFailWithItOthersLoad) {
  LoadResult r = LoadContent(
      {
          {"templates/Broken.json", R"json({"components": [{"type": "SceneProbe", "label": "no count"}]})json"},
          {"templates/UsesBroken.json", R"json({"children": [{"template": "Broken", "name": "Inner"}]})json"},
          {"templates/Fine.json", R"json({"components": [{"type": "SceneProbe", "count": 1, "label": "ok"}]})json"},
      },
      {{"assets/shop.json",
        R"json({"assets": [{"type": "ProbeItem", "id": "broken-item", "price": 1, "prefab": {"template": "Broken"}}]})json"},
       {"assets/more.json", R"json({"assets": [{"type": "ProbeItem", "id": "fine-item", "price": 2, "prefab": {"template": "Fine"}}]})json"}});
  EXPECT_TRUE(r.Mentions("templates/Broken.json: Broken: SceneProbe.count: missing field")) << r.Text();
  EXPECT_TRUE(r.Mentions("templates/UsesBroken.json: UsesBroken/Inner: SceneProbe.count: missing field")) << r.Text();
  EXPECT_TRUE(r.Mentions("assets/shop.json: uses templates/Broken.json, which failed to load")) << r.Text();
  auto& reg = world->Service<TemplateRegistry>();
  EXPECT_EQ(reg.Find("Broken"), nullptr);
  EXPECT_EQ(reg.Find("UsesBroken"), nullptr);
  EXPECT_NE(reg.Find("Fine"), nullptr);
  auto& db = world->Service<AssetDatabase>();
  EXPECT_EQ(db.Find("broken-item"), nullptr);
  ASSERT_NE(db.FindAs<ProbeItem>("fine-item"), nullptr);
  EXPECT_EQ(db.FindAs<ProbeItem>("fine-item")->prefab.Get(), reg.Find("Fine"));
  // Nothing of the dropped templates is left in the template scene.
  for (Transform* t : world->TemplateScene()->roots()) EXPECT_NE(t->gameObject()->name(), "Broken");
}

TEST_F(LoadErrorsTest, ContentMistakesNameTheirFile) {
  struct Case {
    std::vector<std::pair<std::string, std::string>> templates, assets;
    const char* mention;
  };
  const Case cases[] = {
      {{{"templates/T.json", R"json({"components": [{"type": "SceneProbe", "count": 1, "label": "x", "target": {"ref": "T/Child"}}],
                                     "children": [{"name": "Child"}]})json"}},
       {},
       "templates/T.json: T: SceneProbe.target: reference 'T/Child' in a template must start with './'"},
      {{{"templates/T.json", R"json({"components": [{"type": "SceneProbe", "count": 1, "label": "x", "target": {"ref": "./Nope"}}]})json"}},
       {},
       "templates/T.json: T: SceneProbe.target: reference './Nope': no object named 'Nope' in 'T'"},
      {{{"templates/T.json", R"json({"name": "Other"})json"}}, {}, "templates/T.json: T: name: a template is named after its file"},
      {{{"templates/A.json", R"json({"children": [{"template": "A", "name": "Again"}]})json"}},
       {},
       "templates/A.json: A/Again: template: template 'A' contains itself (A > A)"},
      {{{"templates/A.json", R"json({"children": [{"template": "B"}]})json"},
        {"templates/B.json", R"json({"children": [{"template": "A"}]})json"}},
       {},
       "contains itself (A > B > A)"},
      {{{"templates/a/T.json", "{}"}, {"templates/b/T.json", "{}"}}, {}, "templates/b/T.json: T: template 'T' is also defined by templates/a/T.json"},
      {{{"templates/T.json", R"json({"resource": 5})json"}}, {}, "templates/T.json: T: resource: expected a resource path"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "ProbeItem", "id": "x", "price": 1}, {"type": "ProbeItem", "id": "x", "price": 2}]})json"}},
       "assets/a.json: asset 'x': asset id 'x' is already used in assets/a.json"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "ProbeItem", "id": "chair", "price": 1}]})json"}},
       "asset id 'chair' is already used by a loaded asset"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "Nope", "id": "x"}]})json"}}, "assets/a.json: asset 'x': unknown asset type 'Nope'"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "SceneProbe", "id": "x"}]})json"}}, "'SceneProbe' is a component type"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "ProbeItem", "id": "x"}]})json"}}, "asset 'x': ProbeItem.price: missing field"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "ProbeItem", "id": "x", "price": 1e999}]})json"}},
       "assets/a.json: asset 'x': ProbeItem.price: whole number out of range"},
      {{{"templates/T.json", R"json({"position": [1e999, 0, 0]})json"}}, {}, "templates/T.json: T: position[0]: number out of range"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "ProbeItem", "id": "x", "price": 1, "prefab": {"ref": "Room"}}]})json"}},
       "asset 'x': ProbeItem.prefab: assets refer to assets and templates only"},
      {{}, {{"assets/a.json", R"json({"assets": [{"type": "ProbeItem", "price": 1}]})json"}}, "assets/a.json: assets[0]: an asset is {"},
      {{}, {{"assets/a.json", R"json({"items": []})json"}}, "an assets file is {\"assets\": [...]}"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mention);
    world = std::make_unique<World>();  // each case in a fresh world
    SetUp();
    LoadResult r = LoadContent(c.templates, c.assets);
    EXPECT_TRUE(r.Mentions(c.mention)) << r.Text();
  }
}

}  // namespace
}  // namespace nk::test
