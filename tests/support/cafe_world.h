// A test world with the shipped café booted and the random incidents off until a test asks
// for them, the base of the café scenario fixtures, with the player's hands and the shipped
// parts at hand.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "computers/computer_set_script.h"
#include "console/game_boot.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "platform/character/first_person_controller.h"
#include "platform/core/layers.h"
#include "platform/input/input_system.h"
#include "platform/physics/collider.h"
#include "player/player_script.h"
#include "support/test_world.h"

namespace nk::test {

struct Pc {
  ComputerSetScript* set = nullptr;
  Ref<GameObject> table, chair, monitor, keyboard, tower, mouse;
};

class CafeWorldTest : public WorldTest {
 protected:
  ~CafeWorldTest() override {
    world.reset();
    Layers::Reset();
  }

  // Boots the café in `world` with `seed` and runs its first two frames; call it through
  // ASSERT_NO_FATAL_FAILURE.
  void BootCafe(uint64_t seed) { BootCafe(seed, BootOptions{}); }
  // The same with the game's boot options (another scene).
  void BootCafe(uint64_t seed, const BootOptions& options) {
    world->SetSeed(seed);
    ASSERT_TRUE(BootGame(*world, options));
    Frames(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    gm->PercentageChanceMatiLampu = 0;
    gm->PercentageChanceInternetMati = 0;
    gm->percentageChanceSpawnBomber = 0;
  }

  // The booted café's player: its hands, its body's controller and its placer; call it
  // through ASSERT_NO_FATAL_FAILURE.
  void FindPlayer() {
    player = gm->playerScript.Get();
    ASSERT_NE(player, nullptr);
    fpc = player->_playerController.Get();
    ASSERT_NE(fpc, nullptr);
    placer = player->objPlacerScript.Get();
    ASSERT_NE(placer, nullptr);
  }
  Vector3 Feet() const { return fpc->transform()->position(); }
  // Walks (or sprints) through the controller towards a goal read afresh each frame, so a
  // walker can be chased, until the feet are within `within` metres of it on the floor;
  // false when the time ran out first.
  bool WalkTowards(const std::function<Vector3()>& goal, float within, float seconds, bool sprint = false) {
    InputSystem& in = world->Service<InputSystem>();
    in.touch().SetButton("Sprint", sprint);
    bool reached = false;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      Vector3 d = goal() - Feet();
      if (std::sqrt(d.x * d.x + d.z * d.z) < within) {
        reached = true;
        break;
      }
      fpc->SetLookAngles(fpc->pitch(), std::atan2(d.x, d.z) * math::RAD2DEG);
      in.InjectAxis("Vertical", 1, 0);
      Frames(1);
    }
    in.touch().SetButton("Sprint", false);
    return reached;
  }
  // Turns body and eye to look at the point, as `player aim` does.
  void AimAt(const Vector3& point) {
    Vector3 d = point - player->transform()->position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    fpc->SetLookAngles(-std::atan2(d.y, flat) * math::RAD2DEG, std::atan2(d.x, d.z) * math::RAD2DEG);
  }
  // Presses an input action for one frame, as an on-screen button does, and lets it go in
  // the next (so the next press is a fresh one).
  void Press(const char* action) {
    world->Service<InputSystem>().touch().Tap(action);
    Frames(2);
  }
  // The middle of an object's first collider, where aiming at it lands.
  static Vector3 CentreOf(GameObject* go) {
    Vector3 lo, hi;
    go->GetComponent<Collider>()->GetWorldBounds(lo, hi);
    return (lo + hi) * 0.5f;
  }

  // A shipped build item's object in the café's item parent.
  GameObject* Spawn(const char* buildItem, const Vector3& at, float yaw = 0) {
    BuildItem* b = DataManager::Instance()->GetBuildItemTemplate(buildItem);
    EXPECT_TRUE(b && b->Template) << buildItem;
    if (!b || !b->Template) return nullptr;
    return world->Instantiate(b->Template.Get(), at, math::Euler(0, yaw, 0), gm->WarnetItemParent.Get());
  }
  // The six shipped parts at a table at `at`, the chair on the door's side; waits for the PC.
  Pc BuildPc(const Vector3& at) { return BuildPc(at, 1); }
  // The same with the parts of one tier (`table-2`, `chair-2`, ...).
  Pc BuildPc(const Vector3& at, int tier) {
    auto id = [&](const char* kind) { return std::string(kind) + "-" + std::to_string(tier); };
    Pc p;
    p.table = Spawn(id("table").c_str(), at);
    p.chair = Spawn(id("chair").c_str(), at + Vector3{0, 0, -0.6f});
    p.monitor = Spawn(id("monitor").c_str(), at + Vector3{0, 0.76f, 0.15f});
    p.keyboard = Spawn(id("keyboard").c_str(), at + Vector3{0, 0.76f, -0.15f});
    p.tower = Spawn(id("tower").c_str(), at + Vector3{0.42f, 0.76f, 0.1f});
    p.mouse = Spawn(id("mouse").c_str(), at + Vector3{0.3f, 0.76f, -0.15f});
    world->RunUntil(120, [&] {
      p.set = p.table ? p.table->GetComponentInChildren<ComputerSetScript>() : nullptr;
      return p.set && p.set->IsMade;
    });
    EXPECT_TRUE(p.set && p.set->IsMade) << "tier " << tier << " at " << at.x << " " << at.z;
    return p;
  }

  GameManager* gm = nullptr;
  // Set by FindPlayer.
  PlayerScript* player = nullptr;
  FirstPersonController* fpc = nullptr;
  ObjectPlacer* placer = nullptr;
};

}  // namespace nk::test
