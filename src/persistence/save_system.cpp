// Save files on disk: atomic replacement, rotating backups, and damaged files kept aside.
#include "persistence/save_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "platform/app/app_paths.h"
#include "platform/app/safe_file.h"
#include "platform/core/log.h"

namespace nk {
namespace {

namespace fs = std::filesystem;
constexpr std::string_view kTag = "SaveSystem";

struct BackupClock {
  bool due = true;  // the first save of a run takes one
  double sincePlay = 0;
};

BackupClock g_clock;
SaveSystem::SaveTimings g_timings;
std::string g_failStep;

// The bytes last known to load, by size and hash: those this run read as a record or wrote
// itself. The backup taken before a save needs to know that the file loads; when the file is
// still those bytes, decoding it once more (a second whole record in memory) tells nothing new.
struct KnownGood {
  std::string path;
  std::size_t size = 0;
  std::size_t hash = 0;
  bool Matches(const std::string& p, const std::vector<std::uint8_t>& bytes) const;
};
KnownGood g_known;
std::string g_lastError;

// Logs a failed save and keeps its reason for LastSaveError; returns false.
bool SaveFailed(const std::string& path, const std::string& reason) {
  Log::Error(kTag, "Failed to save file at: \n" + path + "\n" + reason);
  g_lastError = reason;
  return false;
}

std::size_t HashOf(const std::vector<std::uint8_t>& bytes) {
  return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool KnownGood::Matches(const std::string& p, const std::vector<std::uint8_t>& bytes) const {
  return p == path && bytes.size() == size && HashOf(bytes) == hash;
}

void NoteGood(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  g_known = {path, bytes.size(), HashOf(bytes)};
}

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

std::string Errno(std::string_view what, const std::string& path) {
  return std::string(what) + " " + path + ": " + std::strerror(errno);
}

// A step named by a test fails once, as if the system call had (writes of the save file only).
bool g_injectable = false;

bool Injected(std::string_view step, std::string& error) {
  if (!g_injectable || g_failStep.empty() || g_failStep != step) return false;
  g_failStep.clear();
  error = "injected failure at " + std::string(step);
  return true;
}

struct WriteTimes {
  double write = 0;
  double sync = 0;
  double rename = 0;
};

bool SyncFolder(const std::string& folder, std::string& error) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = Errno("cannot open the folder", folder);
    return false;
  }
  const bool ok = ::fsync(fd) == 0;
  if (!ok) error = Errno("cannot sync the folder", folder);
  ::close(fd);
  return ok;
}

// Temporary file in the same folder, synced, renamed over the target, folder synced. Until the
// rename the target is untouched; after it, the target is the new content.
bool WriteAtomically(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string& error,
                     WriteTimes& times) {
  const std::string tmp = path + ".tmp";
  auto t0 = Clock::now();
  const int fd = Injected("open", error) ? -1 : ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    if (error.empty()) error = Errno("cannot create", tmp);
    return false;
  }
  const auto fail = [&](std::string message) {
    error = std::move(message);
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  std::size_t done = 0;
  while (done < bytes.size()) {
    if (Injected("write", error)) return fail(error);
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return fail(Errno("cannot write", tmp));
    done += static_cast<std::size_t>(n);
  }
  times.write = Since(t0);
  t0 = Clock::now();
  if (Injected("sync", error)) return fail(error);
  if (::fsync(fd) != 0) return fail(Errno("cannot sync", tmp));
  times.sync = Since(t0);
  t0 = Clock::now();
  if (Injected("close", error) || ::close(fd) != 0) {
    if (error.empty()) error = Errno("cannot close", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  times.write += Since(t0);
  t0 = Clock::now();
  if (Injected("rename", error) || ::rename(tmp.c_str(), path.c_str()) != 0) {
    if (error.empty()) error = Errno("cannot replace " + path + " with", tmp);
    ::unlink(tmp.c_str());
    return false;
  }
  times.rename = Since(t0);
  t0 = Clock::now();
  // The new name must survive a power cut too.
  const bool synced = SyncFolder(fs::path(path).parent_path().string(), error);
  times.sync += Since(t0);
  return synced;
}

// A FIFO, a device or a folder in the file's place is refused without waiting on it (it is not
// a save), as is a file too large to be one.
bool ReadWhole(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error) {
  const app::FileRead read = app::ReadRegularFile(path, bytes, SaveSystem::MAX_FILE_BYTES, error);
  if (read == app::FileRead::TooLarge) error += ": more than a save can be";
  return read == app::FileRead::Ok;
}

std::shared_ptr<PlayerSaveData> ReadRecord(const std::string& path, std::vector<std::uint8_t>& bytes,
                                           std::string& error) {
  if (!ReadWhole(path, bytes, error)) return nullptr;
  return SaveCodec::Decode(bytes, error);
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Renames an unreadable file to the first free "<file>.damagedN"; returns the new path or "".
std::string KeepAside(const std::string& path, std::string& error) {
  for (int n = 1; n < 1000; ++n) {
    const std::string aside = path + ".damaged" + std::to_string(n);
    if (Exists(aside)) continue;
    if (::rename(path.c_str(), aside.c_str()) != 0) {
      error = Errno("cannot rename", path);
      return {};
    }
    std::string ignored;
    SyncFolder(fs::path(path).parent_path().string(), ignored);
    return aside;
  }
  error = "too many damaged files beside it";
  return {};
}

// Before the file is replaced: shift the backups and keep the current file as the newest, if
// it loads (a broken file must not push good backups out). Returns whether it took one.
bool TakeBackupIfDue(std::string_view name, const std::string& path) {
  if (!g_clock.due || !Exists(path)) return false;
  std::vector<std::uint8_t> bytes;
  std::string error;
  const bool loads = ReadWhole(path, bytes, error) && (g_known.Matches(path, bytes) || SaveCodec::Decode(bytes, error));
  if (!loads) {
    Log::Warning(kTag, "Not backing up " + path + ": it does not load (" + error + ")");
    return false;
  }
  std::error_code ec;
  fs::remove(SaveSystem::BackupPath(name, SaveSystem::BACKUP_COUNT), ec);
  for (int n = SaveSystem::BACKUP_COUNT - 1; n >= 1; --n) {
    const std::string from = SaveSystem::BackupPath(name, n);
    if (Exists(from)) fs::rename(from, SaveSystem::BackupPath(name, n + 1), ec);
  }
  WriteTimes ignored;
  const std::string backup = SaveSystem::BackupPath(name, 1);
  if (!WriteAtomically(backup, bytes, error, ignored)) {
    Log::Error(kTag, "Could not back up " + path + " as " + backup + ": " + error);
    return false;
  }
  g_clock.due = false;
  g_clock.sincePlay = 0;
  return true;
}

}  // namespace

std::string SaveSystem::SaveFolder() { return app::PersistentDataPath().string() + std::string(SAVE_FOLDER); }

std::string SaveSystem::FilePath(std::string_view fileName) {
  return SaveFolder() + "/" + std::string(fileName) + std::string(SAVE_EXT);
}

std::string SaveSystem::BackupPath(std::string_view fileName, int n) {
  return FilePath(fileName) + ".bak" + std::to_string(n);
}

bool SaveSystem::Save(std::string_view saveName, const PlayerSaveData& saveData) {
  const std::string path = FilePath(saveName);
  SaveTimings timings;
  auto t0 = Clock::now();
  std::vector<std::uint8_t> bytes;
  std::string error = SaveCodec::Encode(saveData, bytes);
  timings.encode = Since(t0);
  if (!error.empty()) return SaveFailed(path, error);
  std::error_code ec;
  fs::create_directories(SaveFolder(), ec);
  if (ec) return SaveFailed(path, "cannot create the folder: " + ec.message());
  t0 = Clock::now();
  timings.backupTaken = TakeBackupIfDue(saveName, path);
  timings.backup = Since(t0);
  WriteTimes times;
  g_injectable = true;
  const bool written = WriteAtomically(path, bytes, error, times);
  g_injectable = false;
  if (!written) return SaveFailed(path, error);
  NoteGood(path, bytes);
  timings.write = times.write;
  timings.sync = times.sync;
  timings.rename = times.rename;
  g_timings = timings;
  return true;
}

std::shared_ptr<PlayerSaveData> SaveSystem::Load(std::string_view fileName) {
  const std::string path = FilePath(fileName);
  if (!Exists(path)) return nullptr;
  std::vector<std::uint8_t> bytes;
  std::string error;
  if (auto data = ReadRecord(path, bytes, error)) {
    NoteGood(path, bytes);
    return data;
  }

  std::string asideError;
  const std::string aside = KeepAside(path, asideError);
  std::string warning = "Failed to load file at: \n" + path + "\n" + error;
  warning += aside.empty() ? "\nCould not keep it aside: " + asideError : "\nKept aside as: " + aside;
  Log::Warning(kTag, warning);

  for (int n = 1; n <= BACKUP_COUNT; ++n) {
    const std::string backup = BackupPath(fileName, n);
    if (!Exists(backup)) continue;
    std::string backupError;
    auto data = ReadRecord(backup, bytes, backupError);
    if (!data) {
      Log::Warning(kTag, "The backup " + backup + " does not load either: " + backupError);
      continue;
    }
    Log::Warning(kTag, "Loaded the backup " + backup + " instead");
    // Put it back in the file's place so that a crash before the next save still finds it.
    WriteTimes ignored;
    if (!WriteAtomically(path, bytes, backupError, ignored))
      Log::Error(kTag, "Could not restore " + path + " from " + backup + ": " + backupError);
    else
      NoteGood(path, bytes);
    return data;
  }
  Log::Warning(kTag, "No backup of " + path + " loads; the game goes on with the record in memory");
  return nullptr;
}

void SaveSystem::Delete(std::string_view fileName) {
  std::error_code ec;
  fs::remove(FilePath(fileName), ec);
  fs::remove(FilePath(fileName) + ".tmp", ec);
  for (int n = 1; n <= BACKUP_COUNT; ++n) fs::remove(BackupPath(fileName, n), ec);
}

bool SaveSystem::IsFileExist(std::string_view fileName) { return Exists(FilePath(fileName)); }

void SaveSystem::NoteStart() {
  g_clock.due = true;
  g_clock.sincePlay = 0;
}

void SaveSystem::AddPlayTime(double seconds) {
  if (!(seconds > 0)) return;
  g_clock.sincePlay += seconds;
  if (g_clock.sincePlay >= BACKUP_INTERVAL_SECONDS) g_clock.due = true;
}

const SaveSystem::SaveTimings& SaveSystem::LastSaveTimings() { return g_timings; }

const std::string& SaveSystem::LastSaveError() { return g_lastError; }

void SaveSystem::FailStepForTest(std::string_view step) { g_failStep = step; }

}  // namespace nk
