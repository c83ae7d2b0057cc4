// The night visitors' timer: rolls only on open nights, a roll on every period, the chance
// against a draw from 0 to 99.
#include <gtest/gtest.h>

#include "characters/npc_manager.h"
#include "people_fixture.h"

namespace nk::test {
namespace {

// Counts the night visitors the spawner sends.
class NightVisitor : public Component {
  NK_COMPONENT(NightVisitor)
 public:
  static void Reflect(TypeBuilder<NightVisitor>& t) {
    t.Default("nyolongPos", &NightVisitor::nyolongPos);
    t.Default("exitPos", &NightVisitor::exitPos);
    t.Default("hantuTarget", &NightVisitor::hantuTarget);
  }
  Ref<Transform> nyolongPos, exitPos, hantuTarget;
};
NK_REGISTER_COMPONENT(NightVisitor)

class NPCManagerTest : public PeopleTest {
 protected:
  NPCManagerTest() {
    GameObject* go = GameObject::Create("NPCManager");
    go->SetActive(false);
    npc = go->AddComponent<NPCManager>();
    npc->tuyulSpawnDurSec = 10;
    npc->tuyulSpawnChance = 50;
    npc->hantuSpawnDurSec = 15;
    npc->hantuSpawnChance = 50;
    go->SetActive(true);
    gm->npcManager = npc;
    sprite = world->CreateTemplate("Sprite");
    sprite->AddComponent<NightVisitor>();
    ghost = world->CreateTemplate("Ghost");
    ghost->AddComponent<NightVisitor>();
    spawner->tuyulTemplate = {sprite};
    spawner->hantuTemplate = {ghost};
    spawner->tuyulTarget = GameObject::Create("Till")->transform();
    spawner->hantuTarget = GameObject::Create("HauntSpot")->transform();
  }
  int Visitors() const { return static_cast<int>(world->FindObjectsOfType<NightVisitor>().size()); }
  NPCManager* npc = nullptr;
  GameObject* sprite = nullptr;
  GameObject* ghost = nullptr;
};

// By day, or with the café closed, both timers stand still and nobody is rolled for.
TEST_F(NPCManagerTest, NoRollsByDayOrWhileClosed) {
  Wake();
  struct Case {
    const char* name;
    bool night, open;
  } cases[] = {{"day", false, true}, {"closed night", true, false}, {"closed day", false, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    clock->SetIsNight(k.night);
    gm->SetIsWarnetOpen(k.open);
    npc->tuyulSpawnChance = npc->hantuSpawnChance = 100;
    Seconds(20);
    EXPECT_EQ(npc->tuyulSpawnTimer, 0);
    EXPECT_EQ(npc->hantuSpawnTimer, 0);
    EXPECT_EQ(Visitors(), 0);
  }
}

// On an open night each timer rolls once a period: the visitor comes when its chance is above
// the draw, and the timer starts again either way.
TEST_F(NPCManagerTest, OpenNightsRollOncePerPeriodAgainstTheChance) {
  Wake();
  clock->SetIsNight(true);
  // Sprite: 49 is below 50 (comes), 50 is not; ghost: 0 comes.
  Inject("night", {49, 0, 50});
  Seconds(10.05f);
  EXPECT_EQ(Visitors(), 1);
  EXPECT_LT(npc->tuyulSpawnTimer, 0.1f);
  Seconds(5);
  EXPECT_EQ(Visitors(), 2);  // the ghost at 15 s
  auto visitors = world->FindObjectsOfType<NightVisitor>();
  EXPECT_EQ(visitors[0]->nyolongPos.Get(), spawner->tuyulTarget.Get());
  EXPECT_EQ(visitors[1]->hantuTarget.Get(), spawner->hantuTarget.Get());
  Seconds(5);
  EXPECT_EQ(Visitors(), 2);  // the sprite's second roll, 50, fails
  // Daybreak stops the timers where they are.
  clock->SetIsNight(false);
  const float held = npc->tuyulSpawnTimer;
  Seconds(5);
  EXPECT_EQ(npc->tuyulSpawnTimer, held);
}

}  // namespace
}  // namespace nk::test
