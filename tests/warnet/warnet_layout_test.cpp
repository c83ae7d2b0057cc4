// The players' café as later features and the people find it: every named place is there,
// the street's two ends lead to every spot someone walks to, closed doors and the locked
// extension keep walkers out, and full rooms still leave every seat within reach.
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "warnet_fixture.h"

namespace nk::test {
namespace {

using WarnetLayoutTest = WarnetTest;

// What later code finds by name (and, for the punch and the hands, by tag).
TEST_F(WarnetLayoutTest, EveryNamedPlaceIsThere) {
  struct Place {
    const char* path;
    const char* tag;
  };
  const Place places[] = {
      {"Places/Posts/Guard", "Untagged"},
      {"Places/Posts/Electrician", "Untagged"},
      {"Places/Posts/Mother/Day", "Untagged"},
      {"Places/Posts/Mother/Night", "Untagged"},
      {"Places/Posts/Mother/NotHired", "Untagged"},
      {"Places/Router", "Untagged"},
      {"Places/Router/FixSpot", "Untagged"},
      {"Places/PaintRacks/Rack1", "PaintRack"},
      {"Places/PaintRacks/Rack2", "PaintRack"},
      {"Places/NextDoor/Door", "Untagged"},
      {"Places/NextDoor/Hall", "Untagged"},
      {"Places/NextDoor/QuestWall1", "PaintableWall"},
      {"Places/NextDoor/QuestWall2", "PaintableWall"},
      {"Places/NextDoor/QuestWall3", "PaintableWall"},
      {"Places/NextDoor/QuestWall4", "PaintableWall"},
      {"Places/RivalCafe/Door", "PintuMusang"},
      {"Places/RivalCafe/SpawnArea", "Untagged"},
      {"Places/Jail/PlayerJailPos", "Untagged"},
      {"Places/Jail/PlayerFreePos", "Untagged"},
      {"Places/Jail/Prisoner1", "Untagged"},
      {"Places/Jail/Prisoner2", "Untagged"},
      {"Places/Jail/ToiletSpot", "Untagged"},
      {"Places/BasketballCourt/Hoop", "Untagged"},
      {"Places/BasketballCourt/Hoop/Goal", "Untagged"},
      {"Places/BasketballCourt/ShootSpot", "Untagged"},
      {"Places/WishingWell", "Untagged"},
      {"Places/WishingWell/ThrowZone", "TrashArea"},
      {"DekorSpawn", "Untagged"},
      {"WarnetItems", "Untagged"},
  };
  for (const Place& p : places) {
    GameObject* go = world->FindByPath(p.path);
    ASSERT_NE(go, nullptr) << p.path;
    EXPECT_EQ(go->tag(), p.tag) << p.path;
  }
  // Things thrown at the hoop and the well land in volumes the aim passes through.
  for (const char* trigger : {"Places/BasketballCourt/Hoop/Goal", "Places/WishingWell/ThrowZone"}) {
    auto* c = At(trigger)->GetComponent<Collider>();
    ASSERT_NE(c, nullptr) << trigger;
    EXPECT_TRUE(c->isTrigger) << trigger;
    EXPECT_EQ(At(trigger)->layer(), Layers::NameToLayer("Ignore Raycast")) << trigger;
  }
}

// The boarded-up extension: locked at the start, its lamps off; buying the wall upgrade takes
// the boards away, lights the room and lets walkers in.
TEST_F(WarnetLayoutTest, TheWallUpgradeOpensTheExtension) {
  ASSERT_TRUE(gm->UnlockWallWarnet);
  ASSERT_TRUE(gm->UnlockLampu);
  EXPECT_TRUE(gm->UnlockWallWarnet->activeInHierarchy());
  EXPECT_FALSE(gm->UnlockLampu->activeInHierarchy());
  Vector3 from = PositionOf(spawns[0]);
  const Vector3 inside[] = {PositionOf("BombSpots/ExtensionSpot1"), PositionOf("BombSpots/ExtensionSpot2")};
  for (const Vector3& to : inside) EXPECT_GT(Shortfall(from, to), 1.0f) << "walked through the boards";

  gm->SetSkills(GameManager::UNLOCK_WALL);
  SettleNavigation();
  EXPECT_FALSE(gm->UnlockWallWarnet->activeInHierarchy());
  EXPECT_TRUE(gm->UnlockLampu->activeInHierarchy());
  for (const Vector3& to : inside) EXPECT_LT(Shortfall(from, to), 0.3f) << "the opened wall still blocks the way";
}

// Both street ends reach every spot someone walks to, and no closed door lets walkers into
// the rooms behind it (the jailed player is put there, never walks there).
TEST_F(WarnetLayoutTest, TheStreetReachesEveryWalkedSpotAndNoClosedRoom) {
  struct Spot {
    const char* path;
    bool reachable;
  };
  const Spot spots[] = {
      {"DeliveryPoints/Delivery1", true},
      {"DeliveryPoints/Delivery2", true},
      {"DeliveryPoints/Delivery3", true},
      {"BombSpots/Spot1", true},
      {"BombSpots/Spot2", true},
      {"Places/Posts/Guard", true},
      {"Places/Posts/Electrician", true},
      {"Places/Posts/Mother/Day", true},
      {"Places/Posts/Mother/Night", true},
      {"Places/Posts/Mother/NotHired", true},
      {"Places/Posts/Mother/Chat1", true},
      {"Places/Posts/Mother/Chat2", true},
      {"Places/Router/FixSpot", true},
      {"Places/BasketballCourt/ShootSpot", true},
      {"Places/Jail/PlayerFreePos", true},
      {"Places/Jail/PlayerJailPos", false},
      {"Places/Jail/Prisoner1", false},
      {"Places/RivalCafe/SpawnArea", false},
      {"Places/NextDoor/Hall", false},
      {"BombSpots/ExtensionSpot1", false},
  };
  for (const std::string& spawn : spawns) {
    Vector3 from = PositionOf(spawn);
    for (const Spot& s : spots) {
      Vector3 to = PositionOf(s.path);
      NavMeshHit onFloor;
      EXPECT_TRUE(Nav().SamplePosition(to, 0.3f, &onFloor)) << s.path << " is not on a walkable floor";
      if (s.reachable) EXPECT_LT(Shortfall(from, to), 0.3f) << spawn << " to " << s.path;
      else EXPECT_GT(Shortfall(from, to), 1.0f) << spawn << " walked into " << s.path;
    }
  }
}

// Every set spot of both rooms filled, carved into the navmesh: each seat is still within a
// customer's arrival distance from both ends of the street, and the deliveries stay reachable.
TEST_F(WarnetLayoutTest, FullRoomsLeaveEverySeatWithinReach) {
  gm->SetSkills(GameManager::UNLOCK_WALL);
  std::vector<Pc> pcs;
  for (const auto& spots : {MainRoomSetSpots(), ExtensionSetSpots()})
    for (const Vector3& at : spots) pcs.push_back(BuildPc(at));
  gm->SetIsWarnetOpen(false);  // the test asks the mesh, not the visitors
  SettleNavigation();
  ASSERT_TRUE(gm->customerSpawner && !gm->customerSpawner->customerTemplate.empty());
  auto* walker = gm->customerSpawner->customerTemplate[0]->GetComponent<CustomerNPCScript>();
  ASSERT_NE(walker, nullptr);
  const float arrival = walker->targetMinDist;
  for (const std::string& spawn : spawns) {
    Vector3 from = PositionOf(spawn);
    for (const Pc& pc : pcs) {
      ASSERT_TRUE(pc.chair);
      Transform* seat = pc.chair->transform()->Find("SitPosition");
      ASSERT_NE(seat, nullptr);
      EXPECT_LT(Shortfall(from, seat->position()), arrival)
          << spawn << " to the seat at x " << seat->position().x << " z " << seat->position().z;
    }
    for (const char* spot : {"DeliveryPoints/Delivery1", "DeliveryPoints/Delivery3", "BombSpots/Spot1", "BombSpots/Spot2",
                             "BombSpots/ExtensionSpot1", "BombSpots/ExtensionSpot2"})
      EXPECT_LT(Shortfall(from, PositionOf(spot)), 0.3f) << spawn << " to " << spot;
  }
}

}  // namespace
}  // namespace nk::test
