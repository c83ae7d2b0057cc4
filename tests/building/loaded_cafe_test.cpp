// The placed objects of a save as the café rebuilds them: objects saved on one spot are put
// side by side (what finds no room stays in the save, out of the café) so their contacts stay
// few, and a café saved in play comes back exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "persistence/player_save_data.h"
#include "persistence/save_load_data_manager.h"
#include "persistence/save_system.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

constexpr const char* STACKED = "placed objects lay inside others";

class LoadedCafeTest : public CafeWorldTest, public ::testing::WithParamInterface<std::string> {
 protected:
  // Writes a save holding `objects` (through the game's own save code), then boots the café.
  void BootWith(const std::vector<WarnetObjectData>& objects) {
    if (gm) {
      world.reset();
      Layers::Reset();
      world = std::make_unique<World>();
      gm = nullptr;
    }
    PlayerSaveData record;
    record.WarnetObjects = std::make_shared<std::vector<WarnetObjectData>>(objects);
    ASSERT_TRUE(SaveSystem::Save(SaveLoadDataManager::PLAYER_FILE_NAME, record));
    BootOptions options;
    options.scene = GetParam();
    ASSERT_NO_FATAL_FAILURE(BootCafe(9, options));
  }
  int Pairs() { return world->Service<PhysicsWorld>().OverlappingPairCount(); }
  std::vector<GameObject*> Placed() const {
    std::vector<GameObject*> out;
    for (Transform* t : gm->WarnetItemParent->children()) out.push_back(t->gameObject());
    return out;
  }
  // Where the café stands objects in the tests: in the middle of each room.
  Vector3 Spot() const { return GetParam() == "Warnet" ? Vector3{0, 0, 6} : Vector3{0, 0, 5}; }
};

// Tables saved on one spot: the physics holds a few pairs for each (not one for every two of
// them), none of the tables in the café lies inside another, every one stays in the save, and
// the log says what happened.
TEST_P(LoadedCafeTest, ObjectsSavedOnOneSpotAreSpreadAndKeptInTheSave) {
  ASSERT_NO_FATAL_FAILURE(BootWith({}));
  Frames(30);
  const int empty = Pairs();
  for (int count : {40, 120}) {
    SCOPED_TRACE(std::to_string(count) + " tables");
    std::vector<WarnetObjectData> saved(count, WarnetObjectData("table-1", Spot(), Quaternion(1, 0, 0, 0)));
    ASSERT_NO_FATAL_FAILURE(BootWith(saved));
    int most = Pairs();
    for (int i = 0; i < 30; ++i) {
      Frames(1);
      most = std::max(most, Pairs());
    }
    // Side by side, each table's set volume still reaches over a dozen of its neighbours.
    EXPECT_LE(most - empty, 30 * count) << "pairs for " << count << " tables";
    EXPECT_EQ(log.Count(LogLevel::Warning, STACKED), 1);

    std::vector<GameObject*> placed = Placed();
    ASSERT_EQ(placed.size(), static_cast<size_t>(count));
    std::vector<GameObject*> inCafe;
    for (GameObject* go : placed) {
      if (go->activeSelf()) inCafe.push_back(go);
      else EXPECT_EQ(go->transform()->position(), Spot()) << "kept out where it was saved";
    }
    EXPECT_GT(inCafe.size(), 20u) << "the room holds that many";
    for (size_t i = 0; i < inCafe.size(); ++i)
      for (size_t j = i + 1; j < inCafe.size(); ++j) {
        auto* a = inCafe[i]->GetComponent<BoxCollider>();
        auto* b = inCafe[j]->GetComponent<BoxCollider>();
        float depth = 0;
        Physics::ComputePenetration(a, a->transform()->position(), a->transform()->rotation(), b,
                                    b->transform()->position(), b->transform()->rotation(), nullptr, &depth);
        EXPECT_LT(depth, Physics::SPREAD_DEPTH) << "tables " << i << " and " << j;
      }

    // Saved again: every table, those kept out where they were.
    gm->SaveAll();
    auto onDisk = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
    ASSERT_TRUE(onDisk && onDisk->WarnetObjects);
    EXPECT_EQ(onDisk->WarnetObjects->size(), static_cast<size_t>(count));
    log.Clear();
  }
}

// A café saved in play, whose parts stand on and beside their tables and against each other,
// loads with every object where it was saved and nothing reported.
TEST_P(LoadedCafeTest, ACafeSavedInPlayLoadsAsItWas) {
  ASSERT_NO_FATAL_FAILURE(BootWith({}));
  const Vector3 at = Spot();
  BuildPc(at);
  BuildPc(at + Vector3{1.25f, 0, 0});  // tables side by side, touching
  Spawn("monitor-1", at + Vector3{-0.3f, 0.76f, 0.15f});
  Spawn("dekor-plant", at + Vector3{-1.0f, 0, 0.1f});
  Spawn("dekor-cactus", at + Vector3{0.2f, 0.76f, 0.2f});
  Frames(240);
  gm->SaveAll();
  auto saved = SaveSystem::Load(SaveLoadDataManager::PLAYER_FILE_NAME);
  ASSERT_TRUE(saved && saved->WarnetObjects);
  ASSERT_EQ(saved->WarnetObjects->size(), 15u);

  ASSERT_NO_FATAL_FAILURE(BootWith(*saved->WarnetObjects));
  EXPECT_EQ(log.Count(LogLevel::Warning, STACKED), 0);
  std::vector<GameObject*> placed = Placed();
  ASSERT_EQ(placed.size(), saved->WarnetObjects->size());
  for (size_t i = 0; i < placed.size(); ++i) {
    EXPECT_TRUE(placed[i]->activeSelf());
    EXPECT_LT(glm::length(placed[i]->transform()->position() - (*saved->WarnetObjects)[i].ObjectPos), 0.005f)
        << (*saved->WarnetObjects)[i].ObjectID;
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, LoadedCafeTest, ::testing::Values("Cafe", "Warnet"));

}  // namespace
}  // namespace nk::test
