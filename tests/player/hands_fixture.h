// Fixture for the hands and placer tests: the shipped café booted headless (real physics and
// navigation, the player from its template) with the player stood, aimed and pressed by hand.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "building/object_placer.h"
#include "console/game_boot.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/character/first_person_controller.h"
#include "platform/character/first_person_input.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/input/input_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"
#include "player/player_interact_script.h"
#include "player/player_script.h"
#include "support/cafe_world.h"

namespace nk::test {

class HandsTest : public CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(4242));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
  }

  static int Layer(const char* name) { return Layers::NameToLayer(name); }

  // Feet at `feet`, looking by yaw and pitch (degrees; a positive pitch looks down).
  void Stand(const Vector3& feet, float yaw = 0, float pitch = 0) {
    fpc->transform()->SetPosition(feet);
    fpc->SetLookAngles(pitch, yaw);
  }
  // Stands `distance` metres in front of the object (towards -z), aims at it and picks it up;
  // true once it has settled in the hands.
  bool PickUp(GameObject* go, float distance = 1.4f) {
    Vector3 c = CentreOf(go);
    Stand({c.x, 0, c.z - distance});
    AimAt(c);
    Press("Interact");
    return world->RunUntil(60, [&] { return player->heldObj.Get() == go && player->canThrow; });
  }
  // Aims at `point` from `feet` and lets the ghost and its overlap test catch up.
  void AimFrom(const Vector3& feet, const Vector3& point) {
    Stand(feet);
    AimAt(point);
    Frames(4);
  }
  bool IsHolding() const { return static_cast<bool>(player->heldObj); }
  int Plays(const char* clip) const { return world->Service<AudioSystem>().CountPlays(clip); }
};

}  // namespace nk::test
