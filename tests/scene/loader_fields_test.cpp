// Scenes and templates from JSON set every kind of field, bind references (paths, assets,
// templates, components) and persistent calls, and wake only once everything is in place.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/scene/template_registry.h"
#include "scene/scene_fixture.h"

namespace nk::test {
namespace {

const char* ITEMS = R"json({"assets": [
  {"type": "ProbeItem", "id": "chair-basic", "price": 100, "prefab": {"template": "Crate"}, "upgrade": {"asset": "chair-gold"}},
  {"type": "ProbeItem", "id": "chair-gold", "price": 900},
  {"type": "ProbeSound", "id": "beep"}
]})json";

const char* CRATE = R"json({"components": [{"type": "SceneProbe", "count": 1, "label": "crate"}]})json";

class LoaderFieldsTest : public SceneDataTest {
 protected:
  void SetUp() override {
    LoadResult r = LoadContent({{"templates/Crate.json", CRATE}}, {{"assets/items.json", ITEMS}});
    ASSERT_TRUE(r.ok()) << r.Text();
  }
};

TEST_F(LoaderFieldsTest, SceneSnippetSetsEveryFieldKind) {
  LoadResult r = LoadScene(R"json({"objects": [
    {"name": "Cafe", "tag": "Table", "layer": "Pickables", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2],
     "components": [{"type": "SceneProbe",
       "flag": true, "count": -7, "speed": 2.5, "precise": 0.125, "label": "Warnet",
       "uv": [0.5, 1], "offset": [1, 2, 3], "plane": [1, 2, 3, 4], "turn": [10, 20, 0],
       "tint": "#FF800080", "mood": "Angry", "mask": {"layers": ["Default", "Pickables"]},
       "numbers": [1, 2, 3], "prices": [{"amount": 5}, {"amount": 7.5, "currency": "Rp"}],
       "target": {"ref": "Cafe/Desk"}, "partner": {"ref": "Cafe/Desk/Screen"}, "pivot": {"ref": "Cafe/Desk"},
       "item": {"asset": "chair-basic"}, "prefab": {"template": "Crate"},
       "others": [{"ref": "Cafe"}, null, {"ref": "Street"}]}],
     "children": [
       {"name": "Desk", "children": [
         {"name": "Screen", "components": [{"type": "SceneProbe", "count": 1, "label": "screen"}]},
         {"name": "Hidden", "active": false}]}]},
    {"name": "Street", "components": [
      {"type": "SceneProbe", "count": 0, "label": "street", "tint": [0.1, 0.2, 0.3], "turn": [0, 0.7071068, 0, 0.7071068],
       "mask": {"layer": "Ground"}}]}
  ]})json");
  ASSERT_TRUE(r.ok()) << r.Text();

  GameObject* cafe = world->FindByPath("Cafe");
  ASSERT_NE(cafe, nullptr);
  auto* p = cafe->GetComponent<SceneProbe>();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->flag);
  EXPECT_EQ(p->count, -7);
  EXPECT_FLOAT_EQ(p->speed, 2.5f);
  EXPECT_DOUBLE_EQ(p->precise, 0.125);
  EXPECT_EQ(p->label, "Warnet");
  EXPECT_EQ(p->uv, Vector2(0.5f, 1));
  EXPECT_EQ(p->offset, Vector3(1, 2, 3));
  EXPECT_EQ(p->plane, Vector4(1, 2, 3, 4));
  Quaternion expected = math::Euler(10, 20, 0);
  EXPECT_NEAR(std::abs(glm::dot(p->turn, expected)), 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(p->tint.r, 1.0f);
  EXPECT_NEAR(p->tint.g, 128 / 255.0f, 1e-4f);
  EXPECT_FLOAT_EQ(p->tint.b, 0.0f);
  EXPECT_NEAR(p->tint.a, 128 / 255.0f, 1e-4f);
  EXPECT_EQ(p->mood, ProbeMood::Angry);
  EXPECT_EQ(p->mask, static_cast<int>(Layers::GetMask({"Default", "Pickables"})));
  EXPECT_EQ(p->numbers, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(p->prices.size(), 2u);
  EXPECT_FLOAT_EQ(p->prices[0].amount, 5);
  EXPECT_EQ(p->prices[0].currency, "Lp");  // left to its default
  EXPECT_FLOAT_EQ(p->prices[1].amount, 7.5f);
  EXPECT_EQ(p->prices[1].currency, "Rp");

  GameObject* desk = world->FindByPath("Cafe/Desk");
  GameObject* screen = world->FindByPath("Cafe/Desk/Screen");
  GameObject* street = world->FindByPath("Street");
  EXPECT_EQ(p->target.Get(), desk);
  EXPECT_EQ(p->partner.Get(), screen->GetComponent<SceneProbe>());
  EXPECT_EQ(p->pivot.Get(), desk->transform());
  ASSERT_NE(p->item.Get(), nullptr);
  EXPECT_EQ(p->item->id(), "chair-basic");
  EXPECT_EQ(p->item->price, 100);
  EXPECT_EQ(p->item->upgrade->id(), "chair-gold");
  EXPECT_EQ(p->item->prefab.Get(), world->Service<TemplateRegistry>().Find("Crate"));
  EXPECT_EQ(p->prefab.Get(), world->Service<TemplateRegistry>().Find("Crate"));
  ASSERT_EQ(p->others.size(), 3u);
  EXPECT_EQ(p->others[0].Get(), cafe);
  EXPECT_EQ(p->others[1].Get(), nullptr);
  EXPECT_EQ(p->others[2].Get(), street);

  auto* s = street->GetComponent<SceneProbe>();
  EXPECT_FLOAT_EQ(s->tint.b, 0.3f);
  EXPECT_FLOAT_EQ(s->tint.a, 1.0f);
  EXPECT_NEAR(std::abs(glm::dot(s->turn, math::Euler(0, 90, 0))), 1.0f, 1e-5f);
  EXPECT_EQ(s->mask, Layers::NameToLayer("Ground"));

  EXPECT_EQ(cafe->tag(), "Table");
  EXPECT_EQ(cafe->layer(), Layers::NameToLayer("Pickables"));
  EXPECT_EQ(cafe->transform()->localPosition(), Vector3(1, 2, 3));
  EXPECT_EQ(cafe->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_NEAR(std::abs(glm::dot(cafe->transform()->localRotation(), math::Euler(0, 90, 0))), 1.0f, 1e-5f);
  GameObject* hidden = cafe->transform()->Find("Desk/Hidden")->gameObject();
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_TRUE(screen->activeInHierarchy());
}

TEST_F(LoaderFieldsTest, PersistentCallsBindTargetsArgumentsAndEventArguments) {
  LoadResult r = LoadScene(R"json({"objects": [
    {"name": "Button", "components": [{"type": "SceneProbe", "count": 0, "label": "button",
      "onPoke": [
        {"target": {"ref": "Panel"}, "method": "ScenePoker.Poke"},
        {"target": {"ref": "Panel"}, "method": "ScenePoker.Add", "arg": 3},
        {"target": {"ref": "Panel"}, "method": "ScenePoker.Say", "arg": "halo"},
        {"target": {"ref": "Panel"}, "method": "ScenePoker.Follow", "arg": {"ref": "Button"}},
        {"target": {"ref": "Panel"}, "method": "ScenePoker.Aim", "arg": {"ref": "Lamp"}},
        {"target": {"ref": "Lamp"}, "method": "GameObject.SetActive", "arg": false}],
      "onValue": [{"target": {"ref": "Panel"}, "method": "ScenePoker.Add", "dynamic": true}]}]},
    {"name": "Panel", "components": [{"type": "ScenePoker"}]},
    {"name": "Lamp"}
  ]})json");
  ASSERT_TRUE(r.ok()) << r.Text();
  auto* probe = Find<SceneProbe>("Button");
  auto* poker = Find<ScenePoker>("Panel");
  GameObject* lamp = world->FindByPath("Lamp");
  ASSERT_TRUE(probe && poker && lamp);

  probe->onPoke.Invoke();
  EXPECT_EQ(poker->pokes, 1);
  EXPECT_EQ(poker->total, 3);
  EXPECT_EQ(poker->text, "halo");
  EXPECT_EQ(poker->followed, probe);  // an object argument of a component type is that component
  EXPECT_EQ(poker->aimed, lamp->transform());
  EXPECT_FALSE(lamp->activeSelf());
  probe->onValue.Invoke(5);
  EXPECT_EQ(poker->total, 8);
}

TEST_F(LoaderFieldsTest, ObjectsWakeOnceAfterEveryReferenceIsBound) {
  // Forward references: the first object points at the last one.
  LoadResult r = LoadScene(R"json({"objects": [
    {"name": "A", "components": [{"type": "SceneProbe", "count": 0, "label": "a", "target": {"ref": "C/D"}}]},
    {"name": "B", "active": false, "components": [{"type": "SceneProbe", "count": 0, "label": "b", "target": {"ref": "A"}}]},
    {"name": "C", "children": [{"name": "D", "components": [{"type": "SceneProbe", "count": 0, "label": "d", "target": {"ref": "B"}}]}]}
  ]})json");
  ASSERT_TRUE(r.ok()) << r.Text();
  auto* a = Find<SceneProbe>("A");
  auto* d = Find<SceneProbe>("C/D");
  ASSERT_TRUE(a && d);
  EXPECT_EQ(a->awakeCount, 1);
  EXPECT_TRUE(a->targetBoundAtAwake);
  EXPECT_EQ(d->awakeCount, 1);
  EXPECT_TRUE(d->targetBoundAtAwake);
  // An inactive root stays asleep.
  auto* b = world->FindByPath("B")->GetComponent<SceneProbe>();
  EXPECT_EQ(b->awakeCount, 0);
  EXPECT_EQ(a->target.Get(), world->FindByPath("C/D"));
}

const char* CUSTOMER = R"json({
  "resource": "Managers/Customer", "tag": "Bocah", "layer": "InteractableNPC",
  "components": [{"type": "SceneProbe", "count": 2, "label": "customer",
    "target": {"ref": "./Head"}, "partner": {"ref": "./Head/Eye"}, "pivot": {"ref": "."},
    "item": {"asset": "chair-basic"}, "prefab": {"template": "Crate"},
    "onPoke": [{"target": {"ref": "./Head"}, "method": "ScenePoker.Poke"}]}],
  "children": [{"name": "Head", "position": [0, 1.7, 0], "components": [{"type": "ScenePoker"}],
                "children": [{"name": "Eye", "components": [{"type": "SceneProbe", "count": 0, "label": "eye"}]}]}]
})json";

TEST_F(LoaderFieldsTest, TemplateFromDataIsRegisteredAndItsCopiesPointAtThemselves) {
  LoadResult r = LoadContent({{"templates/characters/Customer.json", CUSTOMER}});
  ASSERT_TRUE(r.ok()) << r.Text();
  GameObject* templ = world->Service<TemplateRegistry>().Find("Customer");
  ASSERT_NE(templ, nullptr);
  EXPECT_EQ(world->LoadResource("Managers/Customer"), templ);
  EXPECT_EQ(templ->scene(), world->TemplateScene());
  EXPECT_EQ(templ->tag(), "Bocah");
  EXPECT_EQ(templ->GetComponent<SceneProbe>()->awakeCount, 0);  // templates never wake

  GameObject* a = world->Instantiate(templ, Vector3(1, 0, 0), math::Identity());
  GameObject* b = world->Instantiate(templ, Vector3(2, 0, 0), math::Identity());
  for (GameObject* copy : {a, b}) {
    auto* p = copy->GetComponent<SceneProbe>();
    GameObject* head = copy->transform()->Find("Head")->gameObject();
    EXPECT_EQ(p->target.Get(), head);
    EXPECT_EQ(p->partner.Get(), head->transform()->Find("Eye")->gameObject()->GetComponent<SceneProbe>());
    EXPECT_EQ(p->pivot.Get(), copy->transform());
    EXPECT_EQ(p->item->id(), "chair-basic");
    EXPECT_EQ(p->prefab.Get(), world->Service<TemplateRegistry>().Find("Crate"));  // outside: unchanged
    EXPECT_EQ(p->awakeCount, 1);
    EXPECT_TRUE(p->targetBoundAtAwake);
    p->onPoke.Invoke();
    EXPECT_EQ(head->GetComponent<ScenePoker>()->pokes, 1);
  }
  EXPECT_EQ(templ->transform()->Find("Head")->gameObject()->GetComponent<ScenePoker>()->pokes, 0);
}

TEST_F(LoaderFieldsTest, SceneInstancesExpandTemplatesWithOverridesAndTheirOwnReferences) {
  ASSERT_TRUE(LoadContent({{"templates/Customer.json", CUSTOMER}}).ok());
  LoadResult r = LoadScene(R"json({"objects": [
    {"name": "Room", "children": [
      {"template": "Customer", "name": "Cust1", "position": [1, 0, 2]},
      {"template": "Customer", "name": "Cust2", "position": [3, 0, 4], "layer": "Default", "active": false,
       "overrides": {"SceneProbe": {"label": "rich", "mood": "Scared"}, "Head/Eye/SceneProbe": {"count": 9}},
       "components": [{"type": "ScenePoker"}],
       "children": [{"name": "Hat"}]},
      {"name": "Watcher", "components": [{"type": "SceneProbe", "count": 0, "label": "w",
        "target": {"ref": "Room/Cust2/Head/Eye"}, "partner": {"ref": "Room/Cust1"}}]}]}
  ]})json");
  ASSERT_TRUE(r.ok()) << r.Text();
  GameObject* c1 = world->FindByPath("Room/Cust1");
  GameObject* c2 = world->FindByPath("Room/Cust2");
  ASSERT_TRUE(c1 && c2);
  auto* p1 = c1->GetComponent<SceneProbe>();
  auto* p2 = c2->GetComponent<SceneProbe>();
  EXPECT_EQ(p1->target.Get(), c1->transform()->Find("Head")->gameObject());
  EXPECT_EQ(p2->target.Get(), c2->transform()->Find("Head")->gameObject());
  EXPECT_EQ(p1->label, "customer");
  EXPECT_EQ(p2->label, "rich");
  EXPECT_EQ(p2->mood, ProbeMood::Scared);
  EXPECT_EQ(p2->count, 2);  // not overridden
  EXPECT_EQ(c2->transform()->Find("Head/Eye")->gameObject()->GetComponent<SceneProbe>()->count, 9);
  EXPECT_EQ(c1->transform()->localPosition(), Vector3(1, 0, 2));
  EXPECT_EQ(c1->tag(), "Bocah");
  EXPECT_EQ(c1->layer(), Layers::NameToLayer("InteractableNPC"));
  EXPECT_EQ(c2->layer(), 0);
  EXPECT_FALSE(c2->activeSelf());
  EXPECT_NE(c2->GetComponent<ScenePoker>(), nullptr);
  EXPECT_NE(c2->transform()->Find("Hat"), nullptr);
  EXPECT_EQ(p1->awakeCount, 1);
  EXPECT_EQ(p2->awakeCount, 0);
  auto* w = Find<SceneProbe>("Room/Watcher");
  EXPECT_EQ(w->target.Get(), c2->transform()->Find("Head/Eye")->gameObject());
  EXPECT_EQ(w->partner.Get(), p1);
}

// An override that replaces a template's list of references: the list is read twice onto the
// same field, and the references noted into its first, longer reading must not be bound into
// the storage that reading left behind.
TEST_F(LoaderFieldsTest, AnOverriddenListOfReferencesBindsOnlyTheOverride) {
  LoadResult content = LoadContent({{"templates/Crowd.json", R"json({
    "components": [{"type": "SceneProbe", "count": 0, "label": "crowd",
                    "others": [{"ref": "./A"}, {"ref": "./B"}, {"ref": "./C"}, {"ref": "./A"}],
                    "onPoke": [{"target": {"ref": "./A"}, "method": "ScenePoker.Poke"}]}],
    "children": [{"name": "A", "components": [{"type": "ScenePoker"}]}, {"name": "B"}, {"name": "C"}]
  })json"}});
  ASSERT_TRUE(content.ok()) << content.Text();
  LoadResult r = LoadScene(R"json({"objects": [
    {"template": "Crowd", "name": "Plain"},
    {"template": "Crowd", "name": "Few", "overrides": {"SceneProbe": {"others": [{"ref": "Few/C"}]}}}
  ]})json");
  ASSERT_TRUE(r.ok()) << r.Text();
  auto* plain = Find<SceneProbe>("Plain");
  auto* few = Find<SceneProbe>("Few");
  ASSERT_TRUE(plain && few);
  ASSERT_EQ(plain->others.size(), 4u);
  EXPECT_EQ(plain->others[1].Get(), world->FindByPath("Plain/B"));
  ASSERT_EQ(few->others.size(), 1u);
  EXPECT_EQ(few->others[0].Get(), world->FindByPath("Few/C"));
  // What the override left alone still binds to the instance's own objects.
  few->onPoke.Invoke();
  EXPECT_EQ(Find<ScenePoker>("Few/A")->pokes, 1);
}

TEST_F(LoaderFieldsTest, TemplatesNestOtherTemplatesAndVariantsInAnyFileOrder) {
  // The set is listed before what it contains; the variant before its base.
  LoadResult r = LoadContent({
      {"templates/Set.json", R"json({"children": [
          {"template": "Chair", "name": "Seat"},
          {"name": "Desk", "components": [{"type": "SceneProbe", "count": 0, "label": "desk", "target": {"ref": "./Seat"}}]}]})json"},
      {"templates/RichCustomer.json",
       R"json({"template": "Customer", "overrides": {"SceneProbe": {"label": "rich"}}})json"},
      {"templates/Customer.json", CUSTOMER},
      {"templates/Chair.json", R"json({"tag": "Chair", "components": [
          {"type": "SceneProbe", "count": 0, "label": "chair", "pivot": {"ref": "./Back"}}], "children": [{"name": "Back"}]})json"},
  });
  ASSERT_TRUE(r.ok()) << r.Text();
  auto& reg = world->Service<TemplateRegistry>();
  GameObject* set = world->Instantiate(reg.Find("Set"));
  GameObject* seat = set->transform()->Find("Seat")->gameObject();
  EXPECT_EQ(seat->tag(), "Chair");
  EXPECT_EQ(seat->GetComponent<SceneProbe>()->pivot.Get(), seat->transform()->Find("Back"));
  EXPECT_EQ(set->transform()->Find("Desk")->gameObject()->GetComponent<SceneProbe>()->target.Get(), seat);

  GameObject* rich = world->Instantiate(reg.Find("RichCustomer"));
  EXPECT_EQ(rich->name().rfind("RichCustomer", 0), 0u);
  auto* p = rich->GetComponent<SceneProbe>();
  EXPECT_EQ(p->label, "rich");
  EXPECT_EQ(p->target.Get(), rich->transform()->Find("Head")->gameObject());
  EXPECT_EQ(world->LoadResource("Managers/Customer"), reg.Find("Customer"));
}

TEST_F(LoaderFieldsTest, ComponentsCanStartDisabledAndFieldsNamedLikeKeysGoInsideFields) {
  LoadResult r = LoadScene(R"json({"objects": [
    {"name": "A", "components": [
      {"type": "SceneProbe", "enabled": false, "count": 0, "label": "a"},
      {"type": "ScenePoker", "fields": {"type": "Angry"}, "comment": "a field called type"}]}]})json");
  ASSERT_TRUE(r.ok()) << r.Text();
  auto* a = Find<SceneProbe>("A");
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(a->isActiveAndEnabled());
  EXPECT_EQ(Find<ScenePoker>("A")->type, ProbeMood::Angry);

  r = LoadScene(R"json({"objects": [{"name": "B", "components": [
      {"type": "SceneProbe", "count": 0, "fields": {"count": 2, "label": "b"}},
      {"type": "ScenePoker", "fields": 3}]}]})json");
  EXPECT_TRUE(r.Mentions("B: SceneProbe.count: given twice")) << r.Text();
  EXPECT_TRUE(r.Mentions("B: ScenePoker.fields: expected an object")) << r.Text();
  EXPECT_EQ(r.errors.size(), 2u) << r.Text();
}

}  // namespace
}  // namespace nk::test
