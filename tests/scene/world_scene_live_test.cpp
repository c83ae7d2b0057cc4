// A scene that is not live keeps its objects asleep and out of lookups; going live wakes them.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

class Sleeper : public Component {
  NK_COMPONENT(Sleeper)
 public:
  int awakes = 0, enables = 0, disables = 0;
  void Awake() override { ++awakes; }
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class SceneLiveTest : public WorldTest {};

TEST_F(SceneLiveTest, ObjectsOfAScenesThatIsNotLiveSleepUntilItGoesLive) {
  Scene* s = world->CreateScene("Loading");
  world->SetSceneLive(s, false);
  GameObject* root = world->CreateGameObject("Root", nullptr, s);
  GameObject* child = world->CreateGameObject("Child", root->transform());
  auto* a = root->AddComponent<Sleeper>();
  auto* b = child->AddComponent<Sleeper>();
  EXPECT_EQ(a->awakes + b->awakes, 0);
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_EQ(world->FindByPath("Root"), nullptr);
  EXPECT_EQ(world->FindObjectOfType<Sleeper>(true), nullptr);

  world->SetSceneLive(s, true);
  EXPECT_TRUE(s->isLive());
  EXPECT_EQ(a->awakes, 1);
  EXPECT_EQ(b->awakes, 1);
  EXPECT_TRUE(child->activeInHierarchy());
  EXPECT_EQ(world->FindByPath("Root/Child"), child);
  world->SetSceneLive(s, true);
  EXPECT_EQ(a->enables, 1);

  world->SetSceneLive(s, false);
  EXPECT_EQ(b->disables, 1);
  EXPECT_EQ(world->FindByPath("Root"), nullptr);
  world->SetSceneLive(s, true);
  EXPECT_EQ(b->awakes, 1);
  EXPECT_EQ(b->enables, 2);

  // The template scene never goes live.
  world->SetSceneLive(world->TemplateScene(), true);
  EXPECT_FALSE(world->TemplateScene()->isLive());
}

}  // namespace
}  // namespace nk::test
