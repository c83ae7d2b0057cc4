// Interaction zones and the player's use of them, on real physics: the player's capsule walks
// in and out of trigger zones and presses the interact action.
#include <gtest/gtest.h>

#include "platform/core/game_object.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/character_controller.h"
#include "player/i_trigger_event.h"
#include "player/player_interact_script.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

// A place that counts how often it is used.
class CountingZone : public Component, public ITriggerEvent {
  NK_COMPONENT(CountingZone)
 public:
  int executes = 0;
  void Execute() override { ++executes; }
};

class InteractionTest : public WorldTest {
 protected:
  InteractionTest() {
    GameObject* body = GameObject::Create("PlayerBody");
    body->transform()->SetPosition({0, 1, -5});
    controller = body->AddComponent<CharacterController>();
    controller->radius = 0.3f;
    controller->height = 1.8f;
    player = body->AddComponent<PlayerInteractScript>();
    player->interactKey = "Interact";
  }
  CountingZone* Zone(const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* box = go->AddComponent<BoxCollider>();
    box->isTrigger = true;
    box->size = {2, 2, 2};
    return go->AddComponent<CountingZone>();
  }
  void WalkTo(const Vector3& p) {
    controller->Move(p - controller->transform()->position());
    Frames(3);
  }
  void Press() {
    world->Service<InputSystem>().InjectKeyTap(Key::E);
    Frames(2);
  }
  CharacterController* controller = nullptr;
  PlayerInteractScript* player = nullptr;
};

// In a zone, presses alternate between entering and leaving its interaction; walking out in
// the middle of one uses the zone once more, so it can undo what it did.
TEST_F(InteractionTest, PressesAlternateAndWalkingOutLeavesTheInteraction) {
  CountingZone* desk = Zone("Desk", {0, 1, 0});
  Press();
  EXPECT_EQ(desk->executes, 0) << "no zone, nothing to use";
  WalkTo({0, 1, 0});
  EXPECT_EQ(player->CurrentTriggerEvent(), desk);
  EXPECT_FALSE(player->HasEntered());
  Press();
  EXPECT_EQ(desk->executes, 1);
  EXPECT_TRUE(player->HasEntered());
  Press();
  EXPECT_EQ(desk->executes, 2);
  EXPECT_FALSE(player->HasEntered());
  Press();
  EXPECT_TRUE(player->HasEntered());
  WalkTo({0, 1, -5});
  EXPECT_EQ(desk->executes, 4);
  EXPECT_FALSE(player->HasEntered());
  EXPECT_EQ(player->CurrentTriggerEvent(), nullptr);

  WalkTo({0, 1, 0});
  WalkTo({0, 1, -5});
  EXPECT_EQ(desk->executes, 4) << "walking through without using it";
}

// A second zone entered while in the first takes over; leaving either one clears the current
// zone.
TEST_F(InteractionTest, TheLastZoneEnteredIsCurrentAndLeavingEitherClearsIt) {
  CountingZone* a = Zone("A", {0, 1, 0});
  CountingZone* b = Zone("B", {1.5f, 1, 0});
  WalkTo({-0.5f, 1, 0});
  EXPECT_EQ(player->CurrentTriggerEvent(), a);
  WalkTo({0.8f, 1, 0});
  EXPECT_EQ(player->CurrentTriggerEvent(), b);
  WalkTo({2.0f, 1, 0});  // out of A, still in B
  EXPECT_EQ(player->CurrentTriggerEvent(), nullptr);
  Press();
  EXPECT_EQ(a->executes + b->executes, 0);
}

// Forgetting the zone uses nothing; a zone destroyed mid-use leaves the player free.
TEST_F(InteractionTest, ClearingOrLosingTheZoneUsesNothing) {
  CountingZone* desk = Zone("Desk", {0, 1, 0});
  WalkTo({0, 1, 0});
  Press();
  ASSERT_TRUE(player->HasEntered());
  player->ClearTriggerEvent();
  EXPECT_FALSE(player->HasEntered());
  EXPECT_EQ(player->CurrentTriggerEvent(), nullptr);
  Press();
  WalkTo({0, 1, -5});
  EXPECT_EQ(desk->executes, 1);

  WalkTo({0, 1, 0});
  Press();
  ASSERT_TRUE(player->HasEntered());
  Destroy(desk->gameObject());
  Frames(3);
  EXPECT_FALSE(player->HasEntered());
  EXPECT_EQ(player->CurrentTriggerEvent(), nullptr);
  player->ExitInteract();
  Press();
}

// Other parts end an interaction by leaving it, then forgetting the zone.
TEST_F(InteractionTest, ExitInteractUsesTheZoneOnlyWhenInside) {
  CountingZone* desk = Zone("Desk", {0, 1, 0});
  WalkTo({0, 1, 0});
  player->ExitInteract();
  EXPECT_EQ(desk->executes, 0);
  player->Interact();
  player->ExitInteract();
  EXPECT_EQ(desk->executes, 2);
  EXPECT_FALSE(player->HasEntered());
  EXPECT_EQ(player->CurrentTriggerEvent(), desk) << "leaving the interaction keeps the zone";
}

}  // namespace
}  // namespace nk::test
