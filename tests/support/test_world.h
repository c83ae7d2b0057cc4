// Test fixtures: a fresh world per test and a temporary data folder (NETKAFE_DATA_DIR).
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk::test {

// The text of a shipped file under data/ (`relative` to it); empty when it cannot be read.
std::string ReadShippedFile(const std::string& relative);

// Points NETKAFE_DATA_DIR at a new empty folder for the test's lifetime.
class TempDataDir {
 public:
  TempDataDir();
  ~TempDataDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::string previous_;
  bool hadPrevious_ = false;
};

class WorldTest : public ::testing::Test {
 protected:
  WorldTest() : world(std::make_unique<World>()) {}
  // Frames of 1/60 s.
  void Frames(int n) { world->RunFrames(n); }
  void Seconds(float s) { world->RunSeconds(s); }
  TempDataDir dataDir;
  LogCapture log;
  std::unique_ptr<World> world;
};

}  // namespace nk::test
