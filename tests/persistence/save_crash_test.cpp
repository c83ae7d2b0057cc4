// A process that saves in a loop is killed at random moments; the file must always load, holding
// either the old or the new record, never a mix or a torn write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "persistence/save_system.h"
#include "platform/core/log.h"
#include "save_test_fixture.h"
#include "save_test_records.h"

namespace nk {
namespace {

using SaveCrashTest = test::SaveDirTest;
constexpr std::string_view kName = "Zorvalek";
constexpr int kObjects = 200;

// A record whose every object agrees with its money, so a mix of two saves would show.
std::shared_ptr<PlayerSaveData> Generation(int n) {
  auto r = test::MakeFullRecord(kObjects, 10);
  r->Money = static_cast<float>(n);
  for (auto& o : *r->WarnetObjects) o.ObjectPos.x = static_cast<float>(n);
  return r;
}

int GenerationOf(const PlayerSaveData& r) {
  const int n = static_cast<int>(r.Money);
  if (static_cast<int>(r.WarnetObjects->size()) != kObjects) return -1;
  for (const auto& o : *r.WarnetObjects)
    if (o.ObjectPos.x != r.Money) return -1;
  return n;
}

// The child plays the game: starts, reads its save, and saves the next generation over and over.
[[noreturn]] void SaveForever() {
  SaveSystem::NoteStart();
  int n = 0;
  if (auto r = SaveSystem::Load(kName)) n = GenerationOf(*r);
  for (;;) SaveSystem::Save(kName, *Generation(++n));
}

TEST_F(SaveCrashTest, KilledWhileSavingTheFileAlwaysLoadsWhole) {
  std::mt19937 rng(12345);
  // Up to a few saves long (a save with its syncs takes about a millisecond on a disk).
  std::uniform_int_distribution<int> delayUs(0, 15000);
  int last = 0;
  int advanced = 0;
  for (int kill = 0; kill < 200; ++kill) {
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) SaveForever();
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    LogCapture log;
    const auto loaded = SaveSystem::Load(kName);
    ASSERT_EQ(log.Count(LogLevel::Warning), 0) << "after kill " << kill << ": " << log.Records()[0].message;
    if (!loaded) {
      ASSERT_EQ(last, 0) << "the file vanished after kill " << kill;
      continue;
    }
    const int gen = GenerationOf(*loaded);
    ASSERT_GE(gen, last) << "a mixed or older record after kill " << kill;
    advanced += gen > last;
    last = gen;
    for (int b = 1; b <= SaveSystem::BACKUP_COUNT; ++b) {
      const std::string path = SaveSystem::BackupPath(kName, b);
      if (!std::filesystem::exists(path)) continue;
      std::string error;
      const auto backup = SaveCodec::Decode(test::ReadBytes(path), error);
      ASSERT_NE(backup, nullptr) << "backup " << b << " after kill " << kill << ": " << error;
      ASSERT_GE(GenerationOf(*backup), 0);
    }
  }
  RecordProperty("generations_advanced", advanced);
  // The kills must have landed while saves were happening, not only before the first one.
  EXPECT_GT(advanced, 20);
}

}  // namespace
}  // namespace nk
