// Fixture for the people tests: the shipped data (layers, the people's templates), a game state,
// a clock and a spawner made in code, a floor with a real navmesh, two street points, and sets
// made of a carved table, a carved chair and the seat points the people walk to.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/bocah_npc_script.h"
#include "characters/customer_npc_script.h"
#include "characters/customer_npc_spawner.h"
#include "characters/guru_npc_script.h"
#include "computers/computer_set_script.h"
#include "core/day_night_manager.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/nav/nav_mesh_obstacle.h"
#include "platform/nav/navigation_world.h"
#include "support/test_world.h"

namespace nk::test {

// One set and the points its people use.
struct TestSet {
  ComputerSetScript* set = nullptr;
  Transform* seat = nullptr;
  Transform* smpSeat = nullptr;
  Transform* bocahPos1 = nullptr;
  Transform* bocahPos2 = nullptr;
};

class PeopleTest : public WorldTest {
 protected:
  PeopleTest();
  ~PeopleTest() override;

  // The floor's navmesh with every carve so far; call after placing sets and obstacles.
  void BuildNavMesh();
  // Wakes the game state (the café opens at its first frame).
  void Wake();
  // A table with a chair in front of it (towards the street, -z) and the set's points; the set
  // is registered as a working PC in Standby when `registered`.
  TestSet MakeSet(Vector3 tablePosition, bool registered = true);
  // A carved box standing on the floor (tables, walls of tables).
  NavMeshObstacle* Block(Vector3 at, Vector3 size, const char* name = "Block");
  GameObject* Template(const std::string& name) const;
  // Every customer, child or teacher of the scene.
  template <class T>
  std::vector<T*> All() const {
    return world->FindObjectsOfType<T>();
  }
  // Runs until pred() holds, at most `seconds`.
  bool RunFor(float seconds, const std::function<bool()>& pred) {
    return world->RunUntil(static_cast<int>(seconds * 60), pred);
  }
  // The next whole-number draws of a named stream.
  void Inject(const char* stream, std::initializer_list<int> values) {
    world->RandomNamed(stream).InjectInts(values);
  }

  GameManager* gm = nullptr;
  DayNightManager* clock = nullptr;
  CustomerNPCSpawner* spawner = nullptr;
  Transform* street1 = nullptr;
  Transform* street2 = nullptr;
};

}  // namespace nk::test
