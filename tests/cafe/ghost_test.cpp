// The placer's ghost in the player's hands, moved over a set's table and away from it again.
#include <gtest/gtest.h>

#include "building/object_placer.h"
#include "cafe_fixture.h"

namespace nk::test {
namespace {

class GhostTest : public CafeTest {
 protected:
  void SetUp() override {
    CafeTest::SetUp();
    if (HasFatalFailure()) return;
    FindPlayer();
  }
};

// The table's contact with the ghost covers both its box and its set's volume; brushing the
// table from the chair's side, the box lets go first and the volume last. Away from both, the
// ghost is free again, as it is for a ghost that never touched the table.
TEST_F(GhostTest, AGhostThatBrushedATableIsFreeOnceAwayFromIt) {
  GameObject* table = Spawn("table-1", {0, 0, 6});
  GameObject* chair = Spawn("chair-1", {1.5f, 0, 2.6f});
  ASSERT_TRUE(table && chair);
  Frames(20);
  ASSERT_TRUE(WalkTowards([] { return Vector3(1.5f, 0, 1.5f); }, 0.1f, 10));
  Frames(3);
  AimAt(CentreOf(chair));
  Frames(2);
  Press("Interact");
  ASSERT_TRUE(world->RunUntil(60, [&] { return player->heldObj.Get() == chair && player->canThrow; }));
  ASSERT_TRUE(WalkTowards([] { return Vector3(0, 0, 3.4f); }, 0.1f, 10));
  Frames(3);

  struct Step {
    float z;  // where the ghost's middle goes, in front of the table
    bool blocked;
  } steps[] = {{5.55f, true}, {5.0f, false}, {4.5f, false}, {5.55f, true}, {4.5f, false}};
  for (const Step& step : steps) {
    SCOPED_TRACE(step.z);
    AimAt({0, 0, step.z});
    Frames(6);
    ASSERT_TRUE(placer->isOnSurface);
    EXPECT_EQ(placer->isGhostColliding, step.blocked);
  }
}

}  // namespace
}  // namespace nk::test
