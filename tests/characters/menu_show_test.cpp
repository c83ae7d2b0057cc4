// The main menu's bomber show, with no café around it: a bomber every few seconds, each knocked
// down by the demo guard's one blow before his fuse is lit, the guard never out of pay.
#include <gtest/gtest.h>

#include <set>

#include "characters/bomber_npc_script.h"
#include "characters/main_menu_bomber_spawner.h"
#include "characters/satpam_script.h"
#include "people_fixture.h"
#include "platform/audio/audio_system.h"

namespace nk::test {
namespace {

class MenuShowTest : public PeopleTest {};

TEST_F(MenuShowTest, EveryBomberFallsToTheDemoGuard) {
  ASSERT_EQ(GameManager::Instance(), nullptr) << "the menu has no café";
  GameObject* show = world->Instantiate(Template("MainMenuBomberShow"), {0, 0, 30}, math::Euler(0, 0, 0));
  BuildNavMesh();
  auto* spawner = show->GetComponent<MainMenuBomberSpawner>();
  ASSERT_NE(spawner, nullptr);
  SatpamScript* guard = spawner->satpam.Get();
  ASSERT_NE(guard, nullptr);
  Frames(1);
  EXPECT_EQ(guard->State(), SatpamState::Idle);
  const float pay = guard->timerPay;
  std::set<uint64_t> seen, beaten, exploded;  // by id: a removed body's memory is reused
  world->RunUntil(static_cast<int>(4.5f * spawner->spawnDelay * 60), [&] {
    for (BomberNPCScript* b : world->FindObjectsOfType<BomberNPCScript>()) {
      seen.insert(b->InstanceID());
      if (b->IsDead()) (b->diedOfExploding ? exploded : beaten).insert(b->InstanceID());
    }
    return false;
  });
  EXPECT_GE(seen.size(), 4u);
  EXPECT_TRUE(exploded.empty());
  // The last one may still be on his way.
  EXPECT_GE(beaten.size(), seen.size() - 1);
  EXPECT_EQ(world->Service<AudioSystem>().CountPlays("threat-satpam-blow"), static_cast<int>(beaten.size()));
  EXPECT_FLOAT_EQ(guard->timerPay, pay) << "the demo guard's pay never runs down";
  EXPECT_NE(guard->State(), SatpamState::Unpaid);
}

}  // namespace
}  // namespace nk::test
