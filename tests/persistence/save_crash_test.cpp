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
constexpr std::string_view kSaveName = "Zorvalek";
constexpr int kObjects = 30;

// Generation n: money n and every object at x = n, so a mix of two saves would show.
void SetGeneration(PlayerSaveData& r, int n) {
  r.Money = static_cast<float>(n);
  for (auto& o : *r.WarnetObjects) o.ObjectPos.x = static_cast<float>(n);
}

int GenerationOf(const PlayerSaveData& r) {
  const int n = static_cast<int>(r.Money);
  if (static_cast<int>(r.WarnetObjects->size()) != kObjects) return -1;
  for (const auto& o : *r.WarnetObjects)
    if (o.ObjectPos.x != r.Money) return -1;
  return n;
}

// The child plays the game: starts, reads its save, says it is ready, and saves the next
// generation over and over.
[[noreturn]] void SaveForever(int readyFd) {
  SaveSystem::NoteStart();
  int n = 0;
  if (auto r = SaveSystem::Load(kSaveName)) n = GenerationOf(*r);
  const auto record = test::MakeFullRecord(kObjects, 10);
  const char ready = 1;
  if (::write(readyFd, &ready, 1) != 1) _exit(2);
  for (;;) {
    SetGeneration(*record, ++n);
    SaveSystem::Save(kSaveName, *record);
  }
}

TEST_F(SaveCrashTest, KilledWhileSavingTheFileAlwaysLoadsWhole) {
  // A kill ends the process, not the machine: the page cache keeps what was written either way,
  // so this checks the atomic replacement, not the syncs. Those are free on tmpfs, which keeps
  // the test fast on a busy disk.
  UseTmpfsIfPresent();
  // Kills land anywhere within a few saves after start-up: in the start-up backup and in every
  // step of a save. How long that is depends on the machine and the build, so measure it.
  const auto probe = test::MakeFullRecord(kObjects, 10);
  SaveSystem::Save(kSaveName, *probe);
  const auto t0 = std::chrono::steady_clock::now();
  SaveSystem::NoteStart();
  SaveSystem::Save(kSaveName, *probe);  // with a backup, as a child's first save
  SaveSystem::Save(kSaveName, *probe);
  const auto window = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - t0);
  SaveSystem::Delete(kSaveName);
  std::mt19937 rng(12345);
  std::uniform_int_distribution<long> delayUs(0, 2 * window.count());
  int last = 0;
  int advanced = 0;
  for (int kill = 0; kill < 200; ++kill) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      SaveForever(ready[1]);
    }
    ::close(ready[1]);
    char byte = 0;
    const bool started = ::read(ready[0], &byte, 1) == 1;
    ::close(ready[0]);
    ASSERT_TRUE(started) << "the child died before its first save";
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself";

    LogCapture log;
    const auto loaded = SaveSystem::Load(kSaveName);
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
      const std::string path = SaveSystem::BackupPath(kSaveName, b);
      if (!std::filesystem::exists(path)) continue;
      std::string error;
      const auto backup = SaveCodec::Decode(test::ReadBytes(path), error);
      ASSERT_NE(backup, nullptr) << "backup " << b << " after kill " << kill << ": " << error;
      ASSERT_GE(GenerationOf(*backup), 0);
    }
  }
  RecordProperty("generations_advanced", advanced);
  RecordProperty("kill_window_us", static_cast<int>(window.count()));
  // The kills must have landed while saves were happening, not only before the first one.
  EXPECT_GT(advanced, 20);
}

}  // namespace
}  // namespace nk
