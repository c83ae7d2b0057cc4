// A café of any size for the benchmarks: the shipped game scene with its room widened to hold
// N computer sets, N sets built from the shop's parts, and an operator who accepts every billing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"

namespace nk {
class World;
class GameObject;
class GameManager;
class ComputerSetScript;
}  // namespace nk

namespace nk::bench {

// Points NETKAFE_DATA_DIR at a new empty folder (where the game writes its save) while it lives.
class BenchDataDir {
 public:
  BenchDataDir();
  ~BenchDataDir();
  BenchDataDir(const BenchDataDir&) = delete;
  BenchDataDir& operator=(const BenchDataDir&) = delete;
  bool ok() const { return !path_.empty(); }

 private:
  std::filesystem::path path_;
  std::string previous_;
  bool hadPrevious_ = false;
};

// The room and where the sets stand, for `sets` sets.
struct CafeLayout {
  int columns = 1, rows = 1;
  float width = 12, depth = 10;  // room x -width/2..width/2, z 0..depth
  static constexpr float PITCH_X = 2.4f, PITCH_Z = 2.8f, FIRST_ROW_Z = 5.0f;
  static CafeLayout For(int sets);
  // The table's place of set i.
  float TableX(int i) const;
  float TableZ(int i) const;
};

// The game scene's text with the room, street, spawn points and corners moved to fit `layout`.
std::string CafeSceneText(const CafeLayout& layout);

class BenchCafe {
 public:
  // Boots the game in a fresh world (saves under a temporary folder) with `sets` sets built;
  // ok() tells whether it worked, error() why not.
  BenchCafe(int sets, uint64_t seed = 1);
  ~BenchCafe();
  BenchCafe(const BenchCafe&) = delete;
  BenchCafe& operator=(const BenchCafe&) = delete;

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  World& world() { return *world_; }
  GameManager* gm() const { return gm_; }
  int setCount() const { return static_cast<int>(sets_.size()); }

  // One 1/60 s frame, with the operator accepting every billing that waits before it.
  void Frame();
  // Frames until every set has had a customer at it in use (from then on the café is at full
  // load: each set in use or its next customer on the way), at most `seconds` of game time
  // and only once per café; whether every set got there.
  bool FillUp(float seconds);
  int InUse() const;
  // Sets in use, waiting for their billing to be accepted, or with a customer on the way.
  int Taken() const;
  // Sets still complete (a shoved chair or part leaves its set).
  int Made() const;
  // Characters walking about or seated (customers, children, teachers).
  int People() const;
  // Every character in the café by kind ("customer", "child", ..., "other" for walkers of a
  // kind this list does not know), kinds with nobody left out.
  std::vector<std::pair<std::string, int>> PeopleByKind() const;
  // Times a stuck walker was moved straight to its goal since the café was built.
  int64_t watchdogMoves() const { return watchdogMoves_; }
  // Visits that ended (paid or run off) since the café was built.
  int64_t visitsEnded() const { return visitsEnded_; }

  // Places `count` more potted plants in the café's item parent, in a row along the front
  // (for save costs).
  bool PlaceDecorations(int count);
  int PlacedObjects() const;

  // The one café kept alive between benchmark runs (built again only for another size).
  static BenchCafe& Shared(int sets);
  static void DropShared();

 private:
  void Build(int sets, uint64_t seed);
  GameObject* Spawn(const char* buildItem, float x, float y, float z);

  BenchDataDir dataDir_;
  LogCapture log_;
  int64_t watchdogMoves_ = 0;
  std::unique_ptr<World> world_;
  GameManager* gm_ = nullptr;
  CafeLayout layout_;
  std::vector<ComputerSetScript*> sets_;
  std::string error_;
  std::vector<int> lastState_;
  std::vector<bool> servedOnce_;
  bool filled_ = false;
  int64_t visitsEnded_ = 0;
  int decorations_ = 0;
};

}  // namespace nk::bench
