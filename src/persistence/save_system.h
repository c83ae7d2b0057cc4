// The save file layer: writes a record to its file, reads it back, tests for it and deletes it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nk {

class PlayerSaveData;

// Static, main thread only. A save never loses progress: the file is replaced atomically, three
// rotating backups sit beside it, and a file that fails to load is kept aside before anything
// can overwrite it.
class SaveSystem {
 public:
  static constexpr std::string_view SAVE_FOLDER = "/saves";
  static constexpr std::string_view SAVE_EXT = ".savSn";
  static constexpr int BACKUP_COUNT = 3;
  // A backup is taken at the first save of a run and then at most this often, in play seconds.
  static constexpr double BACKUP_INTERVAL_SECONDS = 600.0;
  // Larger files are not read at all.
  static constexpr std::uintmax_t MAX_FILE_BYTES = std::uintmax_t{64} << 20;

  // The persistent data folder followed by "/saves".
  static std::string SaveFolder();
  // Folder + "/" + name + ".savSn".
  static std::string FilePath(std::string_view fileName);
  // Backup n (1 newest .. BACKUP_COUNT oldest) beside the file: FilePath + ".bak" + n.
  static std::string BackupPath(std::string_view fileName, int n);

  // Writes the record to the file of that name: to a temporary file, synced, renamed over the
  // old one, folder synced. On failure the previous file stays as it was, an error is logged
  // and false is returned.
  static bool Save(std::string_view saveName, const PlayerSaveData& saveData);
  // Reads the file of that name. No file: null, silently. A file that does not load (damaged,
  // unreadable, not a save record) logs "Failed to load file at: \n" + path + "\n" + reason,
  // is renamed aside (the warning says where), and the newest backup that loads is returned
  // instead (and restored as the file); null when none loads.
  static std::shared_ptr<PlayerSaveData> Load(std::string_view fileName);
  // Deletes the file and its backups if they exist. Files kept aside stay.
  static void Delete(std::string_view fileName);
  static bool IsFileExist(std::string_view fileName);

  // Backup clock, fed by the save manager: a start makes the next save take a backup; play time
  // makes one due every BACKUP_INTERVAL_SECONDS.
  static void NoteStart();
  static void AddPlayTime(double seconds);

  // Where the last successful Save spent its time (seconds), for the benchmarks.
  struct SaveTimings {
    double encode = 0;
    double backup = 0;
    double write = 0;   // create, write and close the temporary file
    double sync = 0;    // file and folder syncs
    double rename = 0;
    bool backupTaken = false;
  };
  static const SaveTimings& LastSaveTimings();
  // Why the last Save that failed did (what the error log line says after the path).
  static const std::string& LastSaveError();

  // Tests only: makes the named step of the next file write fail ("open", "write", "sync",
  // "close", "rename"); empty clears it.
  static void FailStepForTest(std::string_view step);
};

}  // namespace nk
