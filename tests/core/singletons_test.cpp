// Scene instances, singletons, the holder and the pool.
#include <gtest/gtest.h>

#include "core/check_layer_in_layer_mask.h"
#include "core/dont_destroy.h"
#include "core/event_types.h"
#include "core/pooled_mono.h"
#include "core/scene_instance.h"
#include "core/singleton.h"
#include "platform/core/layers.h"
#include "support/test_world.h"

namespace nk {
namespace {

class TestManager : public SceneInstance<TestManager> {
  NK_COMPONENT(TestManager)
};

class TestService : public Singleton<TestService> {
  NK_COMPONENT(TestService)
 public:
  int marker = 0;
};

class Item : public Component {
  NK_COMPONENT(Item)
 public:
  int actions = 0;
  int surplus = 0;
};

class SingletonTest : public test::WorldTest {};

TEST_F(SingletonTest, SceneInstanceFollowsItsScene) {
  EXPECT_EQ(TestManager::Instance(), nullptr);  // none, and none is made
  EXPECT_EQ(world->ObjectCount(), 0u);
  Scene* first = world->CreateScene("Game");
  world->SetActiveScene(first);
  auto* a = GameObject::Create("GameManager")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), a);
  auto* b = GameObject::Create("Second")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), b);  // the last one created wins
  world->UnloadScene(first);
  EXPECT_FALSE(TestManager::HasInstance());
  Scene* second = world->CreateScene("Game");
  world->SetActiveScene(second);
  auto* c = GameObject::Create("GameManager")->AddComponent<TestManager>();
  EXPECT_EQ(TestManager::Instance(), c);
}

TEST_F(SingletonTest, CreatedOnFirstUseUnderTheHolder) {
  TestService* s = TestService::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->gameObject()->name(), "TestService (Singleton)");
  ASSERT_TRUE(DontDestroy::HasInstance());
  EXPECT_EQ(s->transform()->parent(), DontDestroy::Instance()->transform());
  EXPECT_EQ(DontDestroy::Instance()->gameObject()->scene(), world->PersistentScene());
  EXPECT_EQ(TestService::Instance(), s);
  // It survives the scene it was asked from.
  Scene* scene = world->ActiveScene();
  world->UnloadScene(scene);
  EXPECT_EQ(TestService::Instance(), s);
}

TEST_F(SingletonTest, SecondCopyIsDestroyedAndNoNewOneIsEverMade) {
  GameObject* first = GameObject::Create("First");
  auto* a = first->AddComponent<TestService>();
  GameObject* second = GameObject::Create("Second");
  second->AddComponent<TestService>();
  Ref<GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(TestService::Instance(), a);
  EXPECT_TRUE(TestService::IsApplicationShuttingDown());
  world->Destroy(first);
  Frames(1);
  EXPECT_EQ(TestService::Instance(), nullptr);
}

TEST_F(SingletonTest, TemplateUnderManagersIsCopied) {
  GameObject* templ = world->CreateTemplate("TestService");
  templ->AddComponent<TestService>()->marker = 7;
  world->RegisterResource("Managers/TestService", templ);
  TestService* s = TestService::Instance();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->marker, 7);
  EXPECT_NE(s->gameObject(), templ);
  EXPECT_TRUE(s->gameObject()->activeInHierarchy());
}

TEST_F(SingletonTest, PoolReusesGrowsAndHidesSurplus) {
  GameObject* templ = world->CreateTemplate("Item");
  Item* item = templ->AddComponent<Item>();
  GameObject* parent = GameObject::Create("Parent");
  PooledMono<Item> pool;
  auto act = [](int, Item* i) {
    i->gameObject()->SetActive(true);
    ++i->actions;
  };
  pool.InitializePooledMono(3, item, parent->transform(), act, nullptr);
  ASSERT_EQ(pool.ListPooledMono().size(), 3u);
  pool.InitializePooledMono(5, item, parent->transform(), act, nullptr);
  ASSERT_EQ(pool.ListPooledMono().size(), 5u);
  EXPECT_EQ(pool.GetMono(0)->actions, 2);  // reused
  EXPECT_EQ(pool.GetMono(4)->actions, 1);  // made from the template under parent
  EXPECT_EQ(pool.GetMono(4)->transform()->parent(), parent->transform());
  pool.InitializePooledMono(3, item, parent->transform(), act, nullptr);
  EXPECT_EQ(pool.ListPooledMono().size(), 5u);
  EXPECT_FALSE(pool.GetMono(3)->gameObject()->activeSelf());  // hidden without a surplus action
  EXPECT_EQ(pool.GetMono(3)->actions, 1);  // a surplus item gets no action
  pool.InitializePooledMono(3, item, parent->transform(), act, [](int, Item* i) { ++i->surplus; });
  EXPECT_EQ(pool.GetMono(4)->surplus, 1);
  EXPECT_EQ(pool.GetMono(-1), nullptr);
  EXPECT_EQ(pool.GetMono(5), nullptr);
}

TEST(LayerMaskTest, CheckLayerTestsTheBitOfTheLayer) {
  struct Case {
    uint32_t mask;
    int layer;
    bool expected;
  } cases[] = {{1u, 0, true}, {2u, 0, false}, {0x80000000u, 31, true}, {0x7fffffffu, 31, false}, {1u, 32, true}};
  for (auto c : cases) EXPECT_EQ(CheckLayerInLayerMask::CheckLayer(c.mask, c.layer), c.expected) << c.layer;
  Layers::SetName(9, "Pickables");
  EXPECT_TRUE(CheckLayerInLayerMask::CheckLayerName(1u << 9, "Pickables"));
  EXPECT_FALSE(CheckLayerInLayerMask::CheckLayerName(~0u, "NoSuchLayer"));
  Layers::Reset();
}

TEST(TypedEventTest, EventWithoutListenersDoesNothing) {
  BoolEvent e;
  e.Invoke(true);
  bool seen = false;
  e.AddListener([&](bool v) { seen = v; });
  e.Invoke(true);
  EXPECT_TRUE(seen);
}

}  // namespace
}  // namespace nk
