// Where thrown things go: how fast each weight leaves the hands, that nothing thrown hard passes
// through the walls of either café, that the recycle corner can be reached with a throw, and
// that whatever falls out of the world comes back at a delivery point.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/physics/rigidbody.h"
#include "player/out_of_world_return.h"
#include "player/pickables_script.h"
#include "shop/shop_instance.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class ThrowFlightTest : public CafeWorldTest, public ::testing::WithParamInterface<std::string> {
 protected:
  void SetUp() override {
    BootOptions options;
    options.scene = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootCafe(77, options));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
  }
  bool Warnet() const { return GetParam() == "Warnet"; }

  void Stand(const Vector3& feet, float yaw, float pitch) {
    fpc->transform()->SetPosition(feet);
    fpc->SetLookAngles(pitch, yaw);
  }
  // Picks up `go` from 1.4 m in front of it; true once it can be thrown.
  bool PickUp(GameObject* go) {
    Vector3 c = CentreOf(go);
    Stand({c.x, 0, c.z - 1.4f}, 0, 0);
    AimAt(c);
    Press("Interact");
    return world->RunUntil(60, [&] { return player->heldObj.Get() == go && player->canThrow; });
  }
  // Spawns `item` at `at`, picks it up and throws it from `feet` at yaw and pitch; the speed
  // it leaves the hands with, or -1 when the throw did not happen.
  float ThrowFrom(GameObject* go, const Vector3& feet, float yaw, float pitch) {
    if (!PickUp(go)) return -1;
    Stand(feet, yaw, pitch);
    Frames(1);
    world->Service<InputSystem>().touch().Tap("Throw");
    auto* body = go->GetComponent<Rigidbody>();
    float speed = 0;
    world->RunUntil(10, [&] {
      speed = glm::length(body->velocity());
      return speed > 0;
    });
    return player->heldObj ? -1 : speed;
  }
  // The shop's delivery point nearest to `at` on the floor, and the distance to it.
  float DistanceToDelivery(const Vector3& at) const {
    float best = 1e9f;
    for (Transform* p : ShopInstance::Instance()->ItemSpawnerParent->children()) {
      Vector3 d = p->position() - at;
      best = std::min(best, std::sqrt(d.x * d.x + d.z * d.z));
    }
    return best;
  }
  // The inside of the café's walls (x and z), extension included in the players' café.
  bool Inside(const Vector3& p) const {
    if (p.y < -0.1f) return false;
    if (Warnet()) return (p.x > -8 && p.x < 8 && p.z > 0 && p.z < 12) || (p.x > -8 && p.x < 2 && p.z >= 12 && p.z < 18);
    return p.x > -6 && p.x < 6 && p.z > 0 && p.z < 10;
  }
};

// Light things fly a few metres a second, heavy ones go slower; every tier of a part as its
// first tier. The throw is level, in the middle of the room, with nothing ahead.
TEST_P(ThrowFlightTest, EachWeightLeavesTheHandsAtItsSpeed) {
  struct Case {
    const char* item;
    float slowest, fastest;  // m/s
  };
  const Case cases[] = {
      {"mouse-1", 4, 7},        {"mouse-2", 4, 7},       {"mouse-3", 4, 7},         {"keyboard-1", 4, 7},
      {"keyboard-3", 4, 7},     {"dekor-cactus", 4, 7},  {"dekor-trophy", 4, 7},    {"dekor-clock", 4, 7},
      {"monitor-1", 2, 4},      {"monitor-3", 2, 4},     {"tower-1", 2, 4},         {"tower-3", 2, 4},
      {"dekor-coffee", 2, 4.5}, {"dekor-plant", 1.5, 3}, {"chair-1", 1.5, 3},       {"chair-3", 1.5, 3},
      {"table-1", 0.8, 1.6},    {"table-3", 0.8, 1.6},   {"dekor-sofa", 0.8, 1.6},  {"dekor-fridge", 0.8, 1.6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    GameObject* go = Spawn(c.item, {0, 0, 3});
    ASSERT_NE(go, nullptr);
    Frames(10);
    float speed = ThrowFrom(go, {0, 0, 1.5f}, 0, 0);
    EXPECT_GE(speed, c.slowest);
    EXPECT_LE(speed, c.fastest);
    Destroy(go);
    Frames(2);
  }
}

// A mouse thrown as hard as the hands throw, at every wall of the room and up under the
// ceiling, ends inside the café.
TEST_P(ThrowFlightTest, NothingThrownLeavesTheRoomThroughAWall) {
  struct Case {
    const char* what;
    float yaw, pitch;
  };
  const Case cases[] = {{"back wall", 0, 0},   {"back wall, upwards", 0, -25}, {"right wall", 90, 0},
                        {"left wall", -90, -10}, {"back corner", 45, -5}};
  const Vector3 feet = Warnet() ? Vector3{-3, 0, 9} : Vector3{0, 0, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* mouse = Spawn("mouse-1", {feet.x, 0, feet.z + 1.6f});
    Frames(10);
    ASSERT_GT(ThrowFrom(mouse, feet, c.yaw, c.pitch), 0);
    Frames(180);
    ASSERT_TRUE(mouse->activeInHierarchy());
    Vector3 p = mouse->transform()->position();
    EXPECT_TRUE(Inside(p)) << p.x << " " << p.y << " " << p.z;
    Destroy(mouse);
    Frames(2);
  }
}

// From a couple of steps in front of the recycle corner a mouse thrown at it lands on the pad
// and is sold back.
TEST_P(ThrowFlightTest, AThrownMouseReachesTheRecycleCorner) {
  GameObject* bin = world->FindByPath("RecycleBin");
  ASSERT_NE(bin, nullptr);
  const Vector3 pad = bin->transform()->position();
  gm->SetMoney(0);
  GameObject* mouse = Spawn("mouse-1", {pad.x - 2.2f, 0, pad.z - 3.0f});
  Frames(10);
  ASSERT_TRUE(PickUp(mouse));
  Stand({pad.x - 2.2f, 0, pad.z - 2.6f}, 0, 0);
  AimAt(pad + Vector3{0, 0.9f, 0});
  Frames(1);
  Press("Throw");
  ASSERT_FALSE(player->heldObj);
  Ref<GameObject> thrown(mouse);
  EXPECT_TRUE(world->RunUntil(60 * 10, [&] { return !thrown; })) << "still lying at "
                                                                   << mouse->transform()->position().z;
  EXPECT_GT(gm->Money(), 0) << "the recycle refund";
}

// Something that falls through the floor or off the edge of the world is put back at the
// nearest delivery point, at rest, and stays there.
TEST_P(ThrowFlightTest, WhatFallsOutOfTheWorldComesBackAtADeliveryPoint) {
  struct Case {
    const char* what;
    const char* item;
    Vector3 at;
  };
  const Case cases[] = {{"under the floor", "mouse-1", {0, -2.5f, 5}},
                        {"off the edge of the world", "keyboard-1", {400, 1, 5}},
                        {"a chair under the floor", "chair-1", {2, -3, 4}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* go = Spawn(c.item, c.at);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(world->RunUntil(60 * 5, [&] { return DistanceToDelivery(go->transform()->position()) < 0.05f; }));
    Frames(120);
    Vector3 p = go->transform()->position();
    EXPECT_LT(DistanceToDelivery(p), 0.3f);
    EXPECT_GT(p.y, -0.05f);
    EXPECT_LT(p.y, 0.3f);
    EXPECT_EQ(go->GetComponent<Rigidbody>()->velocity(), Vector3(0, 0, 0)) << "at rest";
    Destroy(go);
    Frames(2);
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, ThrowFlightTest, ::testing::Values("Cafe", "Warnet"));

}  // namespace
}  // namespace nk::test
