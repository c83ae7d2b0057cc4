// Instantiate copies a tree and remaps references and persistent calls that point inside it.
#include <gtest/gtest.h>

#include "platform/core/persistent_call.h"
#include "platform/core/world.h"
#include "support/test_world.h"

namespace nk {
namespace {

class Linker : public Component {
  NK_COMPONENT(Linker)
 public:
  Ref<GameObject> inner;
  Ref<GameObject> outer;
  std::vector<Ref<Transform>> points;
  SceneEvent<> onClick;
  int awakeCount = 0;
  void Awake() override { ++awakeCount; }
};

class Counter : public Component {
  NK_COMPONENT(Counter)
 public:
  int hits = 0;
  int last = 0;
  void Hit() { ++hits; }
  void HitWith(int v) {
    ++hits;
    last = v;
  }
  static void Reflect(TypeBuilder<Counter>& t) {
    t.Method("Hit", &Counter::Hit);
    t.Method("HitWith", &Counter::HitWith);
  }
};
NK_REGISTER_COMPONENT(Counter)

class InstantiateTest : public test::WorldTest {};

TEST_F(InstantiateTest, InnerReferencesPointAtTheCopyOuterOnesStay) {
  GameObject* outside = GameObject::Create("outside");
  GameObject* templ = world->CreateTemplate("Customer");
  GameObject* head = world->CreateGameObject("Head", templ->transform());
  GameObject* seat = world->CreateGameObject("Seat", templ->transform());
  auto* counter = head->AddComponent<Counter>();
  auto* link = templ->AddComponent<Linker>();
  link->inner = head;
  link->outer = outside;
  link->points = {seat->transform(), outside->transform()};
  link->onClick.calls.push_back(PersistentCall{});
  link->onClick.calls.back().target = head;
  link->onClick.calls.back().method = "Counter.Hit";

  GameObject* a = world->Instantiate(templ, Vector3(1, 0, 0), math::Identity());
  GameObject* b = world->Instantiate(templ, Vector3(2, 0, 0), math::Identity());
  ASSERT_NE(a, nullptr);
  auto* la = a->GetComponent<Linker>();
  auto* lb = b->GetComponent<Linker>();
  EXPECT_EQ(la->inner.Get(), a->transform()->Find("Head")->gameObject());
  EXPECT_EQ(lb->inner.Get(), b->transform()->Find("Head")->gameObject());
  EXPECT_EQ(la->outer.Get(), outside);
  EXPECT_EQ(la->points[0].Get(), a->transform()->Find("Seat"));
  EXPECT_EQ(la->points[1].Get(), outside->transform());
  // The template itself is untouched.
  EXPECT_EQ(link->inner.Get(), head);
  // The wired call reaches the copy's own counter.
  la->onClick.Invoke();
  EXPECT_EQ(a->transform()->Find("Head")->gameObject()->GetComponent<Counter>()->hits, 1);
  EXPECT_EQ(b->transform()->Find("Head")->gameObject()->GetComponent<Counter>()->hits, 0);
  EXPECT_EQ(counter->hits, 0);
  // Copies wake once, with their final pose.
  EXPECT_EQ(la->awakeCount, 1);
  EXPECT_EQ(link->awakeCount, 0);
  EXPECT_FLOAT_EQ(a->transform()->position().x, 1.0f);
}

TEST_F(InstantiateTest, RuntimeListenersAreNotCopied) {
  GameObject* src = GameObject::Create("src");
  auto* l = src->AddComponent<Linker>();
  int n = 0;
  l->onClick.AddListener([&] { ++n; });
  GameObject* copy = world->Instantiate(src);
  copy->GetComponent<Linker>()->onClick.Invoke();
  EXPECT_EQ(n, 0);
  l->onClick.Invoke();
  EXPECT_EQ(n, 1);
}

TEST_F(InstantiateTest, PersistentCallArgumentsAndErrors) {
  GameObject* target = GameObject::Create("target");
  auto* c = target->AddComponent<Counter>();
  PersistentCall call;
  call.target = target;
  call.method = "Counter.HitWith";
  call.argKind = CallArgKind::Int;
  call.intArg = 7;
  EXPECT_TRUE(InvokePersistentCall(call));
  EXPECT_EQ(c->last, 7);

  SceneEvent<int> ev;
  call.argKind = CallArgKind::Dynamic;
  ev.calls.push_back(call);
  ev.Invoke(42);
  EXPECT_EQ(c->last, 42);

  PersistentCall bad = call;
  bad.method = "Counter.Nope";
  EXPECT_FALSE(InvokePersistentCall(bad));
  EXPECT_EQ(log.Count(LogLevel::Warning, "no registered method Nope"), 1);

  PersistentCall setActive;
  setActive.target = target;
  setActive.method = "GameObject.SetActive";
  setActive.argKind = CallArgKind::Bool;
  setActive.boolArg = false;
  EXPECT_TRUE(InvokePersistentCall(setActive));
  EXPECT_FALSE(target->activeSelf());
}

TEST_F(InstantiateTest, InstantiateComponentReturnsTheCopysComponent) {
  GameObject* src = world->CreateTemplate("src");
  src->AddComponent<Linker>();
  auto* counter = src->AddComponent<Counter>();
  GameObject* parent = GameObject::Create("parent");
  Counter* copy = world->Instantiate(counter, parent->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, counter);
  EXPECT_EQ(copy->transform()->parent(), parent->transform());
  EXPECT_TRUE(copy->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace nk
