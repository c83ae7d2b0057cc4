// The object placer in the shipped café: the ghost on the surfaces each item may stand on and
// parked below the world elsewhere, blocking on overlap with its two looks, a ghost removed
// while blocked, the base-pivot test, the turns, and the carried table's set and obstacle.
#include <cmath>

#include "building/pivot_helper.h"
#include "computers/computer_set_script.h"
#include "platform/core/asset.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "player/hands_fixture.h"

namespace nk::test {
namespace {

class PlacerTest : public HandsTest {
 protected:
  // The ghost's yaw in degrees, in [0, 360).
  float GhostYaw() const {
    float y = math::EulerAngles(placer->ghostObjInstance->rotation()).y;
    return std::fmod(y + 360.0f, 360.0f);
  }
  // Every material slot of the ghost's renderers shows `look`.
  bool GhostLooks(Material* look) const {
    GameObject* ghost = placer->GhostObject();
    if (!ghost) return false;
    auto renderers = ghost->GetComponentsInChildren<MeshRenderer>(true);
    if (renderers.empty()) return false;
    for (MeshRenderer* r : renderers)
      for (const auto& m : r->sharedMaterials())
        if (m.Get() != look) return false;
    return true;
  }
};

float AngleGap(float a, float b) {
  float d = std::fmod(std::abs(a - b), 360.0f);
  return std::min(d, 360.0f - d);
}

// Each item's ghost stands on the surfaces it may stand on and is parked out of sight below the
// world anywhere else; a parked ghost places nothing.
TEST_F(PlacerTest, TheGhostStandsOnAllowedSurfacesAndIsParkedElsewhere) {
  Spawn("table-1", {-3, 0, 7});
  struct Case {
    const char* item;
    Vector3 feet;
    Vector3 aim;
    bool onSurface;
  } cases[] = {
      {"keyboard-1", {0, 0, 4}, {0, 0, 6}, true},        // the floor
      {"keyboard-1", {-3, 0, 5.6f}, {-3, 0.75f, 7}, true},  // a table top
      {"chair-1", {0, 0, 4}, {0, 0, 6}, true},           // the floor
      {"chair-1", {-3, 0, 5.6f}, {-3, 0.75f, 7}, false},   // a chair never stands on a table
      {"keyboard-1", {0, 0, 8}, {0, 1.5f, 10}, false},   // the back wall: not for floor items
      {"keyboard-1", {0, 0, 4}, {0, 30, 5}, false},      // the open sky
  };
  float x = 0.5f;  // each case's part waits along the front of the room
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.item) + " aimed at " + std::to_string(c.aim.x) + " " + std::to_string(c.aim.y) + " " +
                 std::to_string(c.aim.z));
    GameObject* part = Spawn(c.item, {x, 0, 2});
    x += 1.0f;
    Frames(10);
    ASSERT_TRUE(PickUp(part));
    AimFrom(c.feet, c.aim);
    ASSERT_TRUE(placer->ghostObjInstance);
    EXPECT_EQ(placer->isOnSurface, c.onSurface);
    Vector3 at = placer->ghostObjInstance->position();
    if (c.onSurface) {
      EXPECT_NEAR(at.x, c.aim.x, 0.02f);
      EXPECT_NEAR(at.y, c.aim.y, 0.02f);
      EXPECT_NEAR(at.z, c.aim.z, 0.02f);
    } else {
      EXPECT_EQ(at, ObjectPlacer::PARKED_POSITION);
      Press("Place");
      EXPECT_EQ(player->heldObj.Get(), part) << "nothing is placed from a parked ghost";
    }
    // Put it down on the floor by the door for the next case.
    AimFrom({x - 1.0f, 0, 3.5f}, {x - 1.0f, 0, 2});
    ASSERT_TRUE(placer->isOnSurface);
    Press("Place");
    ASSERT_FALSE(IsHolding());
  }
}

// Over another object the ghost is blocked and shows the blocked look; moved clear it shows
// the free look again and places.
TEST_F(PlacerTest, AnOverlapBlocksPlacingUntilTheGhostIsClear) {
  Spawn("table-1", {0, 0, 7});
  GameObject* monitor = Spawn("monitor-1", {0, 0.76f, 7.1f});
  GameObject* keyboard = Spawn("keyboard-1", {2, 0, 4});
  Frames(20);
  ASSERT_TRUE(PickUp(keyboard));
  Material* free = placer->placeableMat.Get();
  Material* blocked = placer->unplaceableMat.Get();
  ASSERT_TRUE(free && blocked && free != blocked);

  // Turned lengthwise and aimed at the table just in front of the monitor: it reaches under it.
  Press("RotatePos");
  Press("RotatePos");
  AimFrom({0, 0, 5.6f}, {0, 0.75f, 6.9f});
  ASSERT_TRUE(placer->isOnSurface);
  EXPECT_TRUE(placer->isGhostColliding);
  EXPECT_TRUE(GhostLooks(blocked));
  Vector3 before = monitor->transform()->position();
  Press("Place");
  EXPECT_EQ(player->heldObj.Get(), keyboard) << "a blocked ghost places nothing";

  AimFrom({0, 0, 5.6f}, {0, 0.75f, 6.6f});  // clear of the monitor
  EXPECT_FALSE(placer->isGhostColliding);
  EXPECT_TRUE(GhostLooks(free));
  Press("Place");
  EXPECT_FALSE(IsHolding());
  Frames(20);
  EXPECT_NEAR(keyboard->transform()->position().z, 6.6f, 0.05f);
  EXPECT_LT(glm::length(monitor->transform()->position() - before), 0.02f) << "the monitor was not shoved";
}

// A ghost thrown away while blocked never hears the end of its contact; the next ghost must
// still start free, or nothing could ever be placed again.
TEST_F(PlacerTest, AGhostRemovedWhileBlockedDoesNotBlockTheNextOne) {
  Spawn("table-1", {0, 0, 7});
  Spawn("monitor-1", {0, 0.76f, 7.1f});
  GameObject* keyboard = Spawn("keyboard-1", {2, 0, 4});
  GameObject* mouse = Spawn("mouse-1", {3, 0, 4});
  Frames(20);
  ASSERT_TRUE(PickUp(keyboard));
  Press("RotatePos");
  Press("RotatePos");
  AimFrom({0, 0, 5.6f}, {0, 0.75f, 6.9f});
  ASSERT_TRUE(placer->isGhostColliding);
  fpc->SetLookAngles(0, 180);  // towards the open door
  Press("Throw");
  ASSERT_FALSE(IsHolding());

  ASSERT_TRUE(PickUp(mouse));
  AimFrom({-2, 0, 3}, {-2, 0, 5});
  EXPECT_TRUE(placer->isOnSurface);
  EXPECT_FALSE(placer->isGhostColliding);
  Press("Place");
  EXPECT_FALSE(IsHolding()) << "the new ghost was still counted as blocked";
}

// The base-pivot test: a pivot at least nine tenths of the half-height below the shape's middle
// is at the bottom; otherwise the offset to the middle is handed back for a base pivot. The z
// variant does the same at the back.
TEST_F(PlacerTest, APivotIsAtTheBaseFromNineTenthsOfTheHalfHeight) {
  auto* mesh = world->Service<AssetDatabase>().FindAs<Mesh>("mesh-monitor");
  ASSERT_NE(mesh, nullptr);
  GameObject* item = world->CreateGameObject("Item");
  GameObject* shape = world->CreateGameObject("Shape", item->transform());
  auto* r = shape->AddComponent<MeshRenderer>();
  r->mesh = mesh;
  Bounds b = r->bounds();
  const Vector3 meshCentre = b.center - shape->transform()->position();
  const float ey = b.extents.y, ez = b.extents.z;
  ASSERT_GT(ey, 0.01f);
  ASSERT_GT(ez, 0.01f);

  struct Case {
    int axis;     // 1: y (floor items), 2: z (wall items)
    float share;  // how far below (behind) the middle the pivot is, in half-extents
    bool atBase;
  } cases[] = {{1, 1.0f, true}, {1, 0.91f, true}, {1, 0.89f, false}, {1, 0.5f, false}, {1, -1.0f, false},
               {2, 1.0f, true}, {2, 0.91f, true}, {2, 0.89f, false}, {2, -1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("axis " + std::to_string(c.axis) + " share " + std::to_string(c.share));
    // Put the shape's middle `share` half-extents above (in front of) the item's origin.
    Vector3 middle{0, 0, 0};
    middle[c.axis] = c.share * (c.axis == 1 ? ey : ez);
    shape->transform()->SetLocalPosition(middle - meshCentre);
    Vector3 offset{9, 9, 9};
    bool atBase = c.axis == 1 ? ObjectPlacer::isPivotInBase(item, offset) : ObjectPlacer::isPivotInZBase(item, offset);
    EXPECT_EQ(atBase, c.atBase);
    Vector3 expected = atBase ? Vector3{0, 0, 0} : item->transform()->position() - r->bounds().center;
    EXPECT_LT(glm::length(offset - expected), 1e-4f);
  }
}

// Snap steps of 45°, 7° a second of continuous turning, and facing the player; the placed
// object keeps the ghost's turn.
TEST_F(PlacerTest, TheGhostTurnsBySnapsContinuouslyOrToFaceThePlayer) {
  GameObject* chair = Spawn("chair-1", {2, 0, 3});
  Frames(10);
  ASSERT_TRUE(PickUp(chair));
  AimFrom({0, 0, 4}, {0, 0, 6});
  ASSERT_TRUE(placer->isOnSurface);
  EXPECT_LT(AngleGap(GhostYaw(), 0), 0.5f);
  struct Step {
    const char* action;
    float yaw;
  } steps[] = {{"RotatePos", 45}, {"RotatePos", 90}, {"RotateNeg", 45}, {"RotateNeg", 0}, {"RotateNeg", 315}};
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.action) + " to " + std::to_string(s.yaw));
    Press(s.action);
    Frames(1);
    EXPECT_LT(AngleGap(GhostYaw(), s.yaw), 0.5f) << GhostYaw();
  }

  placer->SetRotaionMode(RotationMode::continuous);
  float start = placer->objectSnapCurrentRotaion;
  InputSystem& in = world->Service<InputSystem>();
  const ActionBinding* pos = in.bindings().Find("RotatePos");
  ASSERT_TRUE(pos && !pos->keys.empty());
  in.InjectKeyHold(pos->keys.front(), 1.0f);
  Seconds(1.5f);
  EXPECT_NEAR(placer->objectSnapCurrentRotaion - start, 7.0f, 0.3f) << "one second held";
  Seconds(1);
  EXPECT_NEAR(placer->objectSnapCurrentRotaion - start, 7.0f, 0.3f) << "let go, it stops";

  placer->SetRotaionMode(RotationMode::facePlacer);
  AimFrom({2, 0, 4}, {0, 0, 6});
  Vector3 toEye = player->transform()->position() - placer->ghostObjInstance->position();
  float facing = std::atan2(toEye.x, toEye.z) * math::RAD2DEG;
  EXPECT_LT(AngleGap(GhostYaw(), std::fmod(facing + 360.0f, 360.0f)), 1.0f);
  float yaw = GhostYaw();
  Press("Place");
  ASSERT_FALSE(IsHolding());
  float placed = std::fmod(math::EulerAngles(chair->transform()->rotation()).y + 360.0f, 360.0f);
  EXPECT_LT(AngleGap(placed, yaw), 1.0f);
}

// A ghost whose pivot is in the middle of its shape gets a base pivot: on the floor its shape
// starts at the floor, and the object is put where the ghost itself stood.
TEST_F(PlacerTest, AGhostWithItsPivotInTheMiddleStandsOnItsBottom) {
  BuildItem* item = DataManager::Instance()->GetBuildItemTemplate("monitor-1");
  ASSERT_TRUE(item && item->ghostCache);
  // The monitor's look and trigger, both centred on the ghost's own origin.
  GameObject* middle = world->CreateTemplate("MiddlePivotGhost");
  auto* look = world->CreateGameObject("Look", middle->transform())->AddComponent<MeshRenderer>();
  look->mesh = item->ghostCache->GetComponent<MeshRenderer>()->mesh;
  Vector3 meshCentre = look->mesh->bounds().center;
  look->transform()->SetLocalPosition(-meshCentre);
  auto* box = middle->AddComponent<BoxCollider>();
  box->isTrigger = true;
  box->size = look->mesh->bounds().extents * 2.0f;
  item->ghostCache = middle;

  GameObject* monitor = Spawn("monitor-1", {2, 0, 3});
  Frames(10);
  ASSERT_TRUE(PickUp(monitor));
  AimFrom({0, 0, 4}, {0, 0, 6});
  ASSERT_TRUE(placer->isOnSurface);
  EXPECT_TRUE(placer->usingFakePivot);
  EXPECT_NE(placer->ghostObjInstance->gameObject()->GetComponent<PivotHelper>(), nullptr);
  GameObject* ghost = placer->GhostObject();
  ASSERT_NE(ghost, nullptr);
  ASSERT_NE(ghost, placer->ghostObjInstance->gameObject());
  Bounds shape = ghost->GetComponentInChildren<MeshRenderer>(true)->bounds();
  EXPECT_NEAR(shape.center.y - shape.extents.y, 0, 0.01f) << "its bottom on the floor";
  EXPECT_NEAR(shape.center.x, 0, 0.01f);
  EXPECT_NEAR(shape.center.z, 6, 0.01f);
  Vector3 ghostAt = ghost->transform()->position();
  Press("Place");
  ASSERT_FALSE(IsHolding());
  Vector3 placed = monitor->transform()->position();
  EXPECT_NEAR(placed.x, ghostAt.x, 0.02f);
  EXPECT_NEAR(placed.z, ghostAt.z, 0.02f);
  Frames(12);
  EXPECT_TRUE(world->FindByName("Temp_Ghost_Pivot_Parent") == nullptr) << "the pivot parent goes after placing";
}

// While carried the table's set is out of play and it blocks no walker; put down, both come
// back one physics step later.
TEST_F(PlacerTest, ACarriedTablesSetIsOutOfPlayUntilAStepAfterPlacing) {
  GameObject* table = Spawn("table-1", {2, 0, 3});
  Frames(10);
  auto* set = table->GetComponentInChildren<ComputerSetScript>();
  ASSERT_NE(set, nullptr);
  auto* obstacle = table->GetComponent<NavMeshObstacle>();
  ASSERT_NE(obstacle, nullptr);
  ASSERT_TRUE(obstacle->enabled());
  ASSERT_TRUE(PickUp(table, 1.6f));
  EXPECT_FALSE(set->gameObject()->activeSelf());
  EXPECT_FALSE(obstacle->enabled());

  AimFrom({0, 0, 4}, {0, 0, 6.5f});
  ASSERT_TRUE(placer->isOnSurface);
  ASSERT_FALSE(placer->isGhostColliding);
  world->Service<InputSystem>().touch().Tap("Place");
  // Run frame by frame up to the placement, then to the first physics step after it.
  ASSERT_TRUE(world->RunUntil(3, [&] { return !IsHolding(); }));
  EXPECT_FALSE(set->gameObject()->activeSelf()) << "not in the frame of the placement";
  EXPECT_EQ(table->layer(), Layer("NonCollision"));
  double placedAt = world->time().fixedTime;
  ASSERT_TRUE(world->RunUntil(3, [&] { return world->time().fixedTime > placedAt; }));
  EXPECT_TRUE(set->gameObject()->activeSelf());
  EXPECT_TRUE(obstacle->enabled());
  EXPECT_EQ(table->layer(), Layer("Pickables"));
}

}  // namespace
}  // namespace nk::test
