// The save file on disk: paths, first start, atomic replacement, failed writes, backups, and
// damaged files kept aside with the newest good backup loaded instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <future>
#include <random>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "persistence/save_system.h"
#include "platform/core/log.h"
#include "platform/serialization/nrbf/generic_list.h"
#include "platform/serialization/nrbf/object_graph.h"
#include "platform/serialization/nrbf/rotation_serialization_surrogate.h"
#include "platform/serialization/nrbf/vector_serialization_surrogate.h"
#include "platform/serialization/nrbf/writer.h"
#include "alloc_meter.h"
#include "save_test_fixture.h"
#include "save_test_records.h"

namespace nk {
namespace {

namespace fs = std::filesystem;
using SaveSystemTest = test::SaveDirTest;
using test::ReadBytes;
using test::WriteBytes;
constexpr std::string_view kName = "Zorvalek";
constexpr std::string_view kVector = nrbf::SerializationSurrogates::VectorSerializationSurrogate::TYPE_NAME;
constexpr std::string_view kRotation = nrbf::SerializationSurrogates::RotationSerializationSurrogate::TYPE_NAME;

std::shared_ptr<PlayerSaveData> RecordWithMoney(float money, int objects = 5) {
  auto r = test::MakeFullRecord(objects, 3);
  r->Money = money;
  return r;
}

float LoadedMoney(const std::string& path) {
  std::string error;
  const auto r = SaveCodec::Decode(test::ReadBytes(path), error);
  return r ? r->Money : -1.0f;
}

std::vector<std::uint8_t> EncodeGraph(const std::function<void(nrbf::ObjectGraph&)>& edit) {
  nrbf::ObjectGraph g;
  SaveCodec::ToGraph(*RecordWithMoney(1), g);
  edit(g);
  std::vector<std::uint8_t> out;
  EXPECT_EQ(nrbf::Writer::Write(g, out), "");
  return out;
}

TEST_F(SaveSystemTest, PathsLieInTheSavesFolderOfThePersistentDataFolder) {
  EXPECT_EQ(SaveSystem::SaveFolder(), dir_ + "/saves");
  EXPECT_EQ(SaveSystem::FilePath(kName), dir_ + "/saves/Zorvalek.savSn");
  EXPECT_EQ(SaveSystem::BackupPath(kName, 2), dir_ + "/saves/Zorvalek.savSn.bak2");
}

TEST_F(SaveSystemTest, FirstStartReadsNothingAndTheFirstSaveCreatesFolderAndFile) {
  LogCapture log;
  EXPECT_EQ(SaveSystem::Load(kName), nullptr);
  EXPECT_FALSE(SaveSystem::IsFileExist(kName));
  EXPECT_TRUE(log.Records().empty()) << "no file is not worth a word";
  EXPECT_FALSE(fs::exists(SaveSystem::SaveFolder()));

  const auto r = RecordWithMoney(1500);
  ASSERT_TRUE(SaveSystem::Save(kName, *r));
  EXPECT_TRUE(SaveSystem::IsFileExist(kName));
  const auto back = SaveSystem::Load(kName);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(test::DiffRecords(*r, *back), "");
  EXPECT_FALSE(fs::exists(SaveSystem::FilePath(kName) + ".tmp"));
}

TEST_F(SaveSystemTest, DeleteRemovesTheFileAndItsBackups) {
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(1)));
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(2)));  // first save of the run with a file: backup
  ASSERT_TRUE(fs::exists(SaveSystem::BackupPath(kName, 1)));
  SaveSystem::Delete(kName);
  EXPECT_FALSE(SaveSystem::IsFileExist(kName));
  EXPECT_FALSE(fs::exists(SaveSystem::BackupPath(kName, 1)));
  EXPECT_EQ(SaveSystem::Load(kName), nullptr);
  SaveSystem::Delete(kName);  // nothing there: nothing happens
  SaveSystem::Delete("NoSuchSave");
}

TEST_F(SaveSystemTest, AFailedWriteLeavesThePreviousFileAndLogsAnError) {
  for (const char* step : {"open", "write", "sync", "close", "rename"}) {
    SCOPED_TRACE(step);
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(10)));
    LogCapture log;
    SaveSystem::FailStepForTest(step);
    EXPECT_FALSE(SaveSystem::Save(kName, *RecordWithMoney(20)));
    EXPECT_EQ(log.Count(LogLevel::Error, "Failed to save file at: \n" + SaveSystem::FilePath(kName)), 1);
    EXPECT_EQ(LoadedMoney(SaveSystem::FilePath(kName)), 10.0f);
    EXPECT_FALSE(fs::exists(SaveSystem::FilePath(kName) + ".tmp"));
  }
}

TEST_F(SaveSystemTest, RealFailuresAreHandledTheSameWay) {
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(10)));
  // The temporary name taken by a folder: the file cannot be created.
  fs::create_directory(SaveSystem::FilePath(kName) + ".tmp");
  LogCapture log;
  EXPECT_FALSE(SaveSystem::Save(kName, *RecordWithMoney(20)));
  EXPECT_EQ(log.Count(LogLevel::Error, "Failed to save file at: "), 1);
  EXPECT_EQ(LoadedMoney(SaveSystem::FilePath(kName)), 10.0f);
  fs::remove(SaveSystem::FilePath(kName) + ".tmp");

  // The data folder is a file: the saves folder cannot be made.
  const std::string file = dir_ + "/plain";
  WriteBytes(file, {1});
  setenv("NETKAFE_DATA_DIR", file.c_str(), 1);
  EXPECT_FALSE(SaveSystem::Save(kName, *RecordWithMoney(20)));
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot create the folder"), 1);
}

TEST_F(SaveSystemTest, BackupsAreTakenAtStartAndEveryTenMinutesOfPlayNotAtEverySave) {
  const auto backups = [] {
    std::vector<float> money;
    for (int n = 1; n <= SaveSystem::BACKUP_COUNT; ++n) {
      const std::string p = SaveSystem::BackupPath(kName, n);
      money.push_back(fs::exists(p) ? LoadedMoney(p) : 0.0f);
    }
    return money;
  };
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(1)));
  EXPECT_FALSE(SaveSystem::LastSaveTimings().backupTaken) << "nothing to back up yet";
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(2)));
  EXPECT_TRUE(SaveSystem::LastSaveTimings().backupTaken) << "due since the start";
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(3)));
  EXPECT_EQ(backups(), (std::vector<float>{1, 0, 0}));

  SaveSystem::AddPlayTime(599.0);
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(4)));
  EXPECT_EQ(backups(), (std::vector<float>{1, 0, 0})) << "not yet ten minutes";
  SaveSystem::AddPlayTime(1.0);
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(5)));
  EXPECT_EQ(backups(), (std::vector<float>{4, 1, 0}));

  for (float m : {6.0f, 7.0f}) {
    SaveSystem::AddPlayTime(600.0);
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(m)));
  }
  EXPECT_EQ(backups(), (std::vector<float>{6, 5, 4})) << "three kept, the oldest dropped";

  SaveSystem::NoteStart();
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(8)));
  EXPECT_EQ(backups(), (std::vector<float>{7, 6, 5}));
  EXPECT_EQ(LoadedMoney(SaveSystem::FilePath(kName)), 8.0f);
}

TEST_F(SaveSystemTest, AFileThatDoesNotLoadIsNotBackedUp) {
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(1)));
  SaveSystem::NoteStart();
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(2)));  // bak1 = 1
  WriteBytes(SaveSystem::FilePath(kName), {0xDE, 0xAD});
  SaveSystem::NoteStart();
  LogCapture log;
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(3)));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Not backing up"), 1);
  EXPECT_EQ(LoadedMoney(SaveSystem::BackupPath(kName, 1)), 1.0f);
  EXPECT_FALSE(fs::exists(SaveSystem::BackupPath(kName, 2)));
  ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(4)));  // still due: now it backs up 3
  EXPECT_EQ(LoadedMoney(SaveSystem::BackupPath(kName, 1)), 3.0f);
}

void SetMember(nrbf::ObjectGraph& g, std::string_view name, nrbf::Value v) {
  const int i = g.node(g.root()).info->FindMember(name);
  ASSERT_GE(i, 0) << name;
  g.node(g.root()).values[static_cast<std::size_t>(i)] = v;
}

// Member `index` of the first value object of that class (the first placed object's).
void SetFloat(nrbf::ObjectGraph& g, std::string_view className, int index, float f) {
  for (nrbf::NodeId i = 0; i < g.size(); ++i)
    if (g.node(i).kind == nrbf::NodeKind::Class && g.node(i).info->name == className) {
      g.node(i).values[static_cast<std::size_t>(index)] = nrbf::Value::Single(f);
      return;
    }
  FAIL() << "no " << className;
}

struct Damage {
  const char* name;
  std::function<void(std::vector<std::uint8_t>&)> apply;
};

// Offset of the PlayerSaveData member count: header, library record, class record start.
std::size_t MemberCountOffset() {
  return 17 + 1 + 4 + 1 + SaveCodec::LIBRARY.size() + 1 + 4 + 1 + SaveCodec::PLAYER_SAVE_DATA.size();
}

const Damage kDamages[] = {
    {"cut short", [](auto& b) { b.resize(b.size() / 2); }},
    {"flipped byte", [](auto& b) { b[0] ^= 0xFF; }},
    {"huge count",
     [](auto& b) {
       const std::size_t at = MemberCountOffset();
       ASSERT_EQ(b[at], kSavedMemberCount<PlayerSaveData>) << "the member count is not where expected";
       b[at] = 0xFF, b[at + 1] = 0xFF, b[at + 2] = 0xFF, b[at + 3] = 0x7F;
     }},
    {"reference loop",
     [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { g.node(g.root()).values[0] = nrbf::Value::Ref(g.root()); }); }},
    {"wrong root type",
     [](auto& b) {
       b = EncodeGraph([](nrbf::ObjectGraph& g) {
         for (nrbf::NodeId i = 0; i < g.size(); ++i)
           if (g.node(i).kind == nrbf::NodeKind::Class && g.node(i).info->name == "QuestData") g.set_root(i);
       });
     }},
    {"empty file", [](auto& b) { b.clear(); }},
    {"garbage",
     [](auto& b) {
       std::mt19937 rng(7);
       for (auto& x : b) x = static_cast<std::uint8_t>(rng());
     }},
    {"junk after the end", [](auto& b) { b.push_back(0); }},
    // Values the game never writes and cannot play with: the bytes are sound, the record is not.
    {"money not a number", [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "Money", nrbf::Value::Single(std::nanf(""))); }); }},
    {"money infinite", [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "Money", nrbf::Value::Single(-INFINITY)); }); }},
    {"guard's time not a number",
     [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "SatpamDuration", nrbf::Value::Single(std::nanf(""))); }); }},
    {"electrician's time infinite",
     [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "TukangListrikDuration", nrbf::Value::Single(INFINITY)); }); }},
    {"sensitivity not a number",
     [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "CameraSensitivity", nrbf::Value::Single(std::nanf(""))); }); }},
    {"sensitivity below zero",
     [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "CameraSensitivity", nrbf::Value::Single(-2)); }); }},
    {"time of day past midnight", [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "CurrentTime", nrbf::Value::Single(25)); }); }},
    {"time of day not a number",
     [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetMember(g, "CurrentTime", nrbf::Value::Single(std::nanf(""))); }); }},
    {"position not a number", [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetFloat(g, kVector, 1, std::nanf("")); }); }},
    {"position infinite", [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetFloat(g, kVector, 0, INFINITY); }); }},
    {"rotation not a number", [](auto& b) { b = EncodeGraph([](nrbf::ObjectGraph& g) { SetFloat(g, kRotation, 3, std::nanf("")); }); }},
    {"rotation of length zero",
     [](auto& b) {
       b = EncodeGraph([](nrbf::ObjectGraph& g) {
         for (int i = 0; i < 4; ++i) SetFloat(g, kRotation, i, 0);
       });
     }},
    {"quest progress below not started",
     [](auto& b) {
       b = EncodeGraph([](nrbf::ObjectGraph& g) {
         for (nrbf::NodeId i = 0; i < g.size(); ++i)
           if (g.node(i).kind == nrbf::NodeKind::Class && g.node(i).info->name == "QuestData") g.node(i).values[1] = nrbf::Value::Int32(-7);
       });
     }},
};

TEST_F(SaveSystemTest, DamagedFileIsKeptAsideAndTheNewestGoodBackupLoaded) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    SaveSystem::Delete(kName);
    SaveSystem::NoteStart();
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(100)));
    SaveSystem::NoteStart();
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(200)));  // bak1 = 100
    const std::string path = SaveSystem::FilePath(kName);
    auto bytes = ReadBytes(path);
    d.apply(bytes);
    WriteBytes(path, bytes);

    LogCapture log;
    const auto loaded = SaveSystem::Load(kName);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->Money, 100.0f);
    ASSERT_EQ(log.Count(LogLevel::Warning, "Failed to load file at: \n" + path + "\n"), 1);
    const std::string aside = path + ".damaged1";
    EXPECT_TRUE(log.Contains("Kept aside as: " + aside));
    EXPECT_EQ(ReadBytes(aside), bytes) << "the damaged bytes are kept as they were";
    EXPECT_TRUE(log.Contains("Loaded the backup " + SaveSystem::BackupPath(kName, 1)));
    EXPECT_EQ(LoadedMoney(path), 100.0f) << "the backup is restored in the file's place";
    fs::remove(aside);
  }
}

TEST_F(SaveSystemTest, DamagedFileWithoutBackupsLeavesTheRecordInMemory) {
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    SaveSystem::Delete(kName);
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(100)));
    const std::string path = SaveSystem::FilePath(kName);
    auto bytes = ReadBytes(path);
    d.apply(bytes);
    WriteBytes(path, bytes);

    LogCapture log;
    EXPECT_EQ(SaveSystem::Load(kName), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Failed to load file at: \n" + path + "\n"), 1);
    EXPECT_TRUE(log.Contains("No backup of " + path + " loads"));
    EXPECT_FALSE(fs::exists(path)) << "kept aside, so the next save cannot overwrite it";
    EXPECT_EQ(ReadBytes(path + ".damaged1"), bytes);
    // The next save writes a fresh file and leaves the damaged one alone.
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(300)));
    EXPECT_EQ(ReadBytes(path + ".damaged1"), bytes);
    fs::remove(path + ".damaged1");
  }
}

TEST_F(SaveSystemTest, BackupsThatDoNotLoadAreSkipped) {
  for (float m : {1.0f, 2.0f, 3.0f, 4.0f}) {
    SaveSystem::NoteStart();
    ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(m)));
  }  // file 4, bak1 3, bak2 2, bak3 1
  WriteBytes(SaveSystem::FilePath(kName), {1, 2, 3});
  WriteBytes(SaveSystem::BackupPath(kName, 1), {4, 5, 6});
  LogCapture log;
  const auto loaded = SaveSystem::Load(kName);
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Money, 2.0f);
  EXPECT_TRUE(log.Contains("The backup " + SaveSystem::BackupPath(kName, 1) + " does not load either"));
  EXPECT_TRUE(log.Contains("Loaded the backup " + SaveSystem::BackupPath(kName, 2)));
}

TEST_F(SaveSystemTest, KeptAsideFilesNeverOverwriteEachOther) {
  const std::string path = SaveSystem::FilePath(kName);
  for (std::uint8_t i = 1; i <= 3; ++i) {
    WriteBytes(path, {i});
    EXPECT_EQ(SaveSystem::Load(kName), nullptr);
  }
  for (std::uint8_t i = 1; i <= 3; ++i) EXPECT_EQ(ReadBytes(path + ".damaged" + std::to_string(i)), std::vector<std::uint8_t>{i});
}

// Whatever stands in the place of the file or of a backup and is not a file is a damaged save:
// refused at once (a FIFO would wait for a writer forever), kept aside like any damaged file (a
// rename moves the name only: nothing is opened), and the newest good backup loaded.
TEST_F(SaveSystemTest, AFifoFolderOrDeviceInPlaceOfTheFileOrABackupIsRefusedAtOnce) {
  struct Odd {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* says;
  };
  const Odd odds[] = {
      {"FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "is a FIFO, not a regular file"},
      {"folder",
       [](const std::string& p) {
         fs::create_directory(p);
         WriteBytes(p + "/inside", {1});
       },
       "is a folder, not a regular file"},
      {"link to a device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "is a character device"},
  };
  for (const Odd& odd : odds) {
    for (bool inBackup : {false, true}) {
      SCOPED_TRACE(std::string(odd.what) + (inBackup ? " as the newest backup" : " as the file"));
      fs::remove_all(SaveSystem::SaveFolder());
      for (float m : {100.0f, 200.0f, 300.0f}) {
        SaveSystem::NoteStart();
        ASSERT_TRUE(SaveSystem::Save(kName, *RecordWithMoney(m)));
      }  // file 300, bak1 200, bak2 100
      const std::string path = SaveSystem::FilePath(kName);
      const std::string odder = inBackup ? SaveSystem::BackupPath(kName, 1) : path;
      fs::remove(odder);
      odd.make(odder);
      if (inBackup) WriteBytes(path, {0xDE, 0xAD});  // so that the backups are read

      LogCapture log;
      auto loading = std::async(std::launch::async, [] { return SaveSystem::Load(kName); });
      if (loading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
        ADD_FAILURE() << "Load waits on the " << odd.what;
        const int unblock = ::open(odder.c_str(), O_WRONLY | O_NONBLOCK);  // a writer lets the open return
        if (unblock >= 0) ::close(unblock);
        loading.wait();
        continue;
      }
      const auto loaded = loading.get();
      ASSERT_NE(loaded, nullptr);
      EXPECT_EQ(loaded->Money, inBackup ? 100.0f : 200.0f);
      EXPECT_TRUE(log.Contains(odder + " " + odd.says)) << (log.Records().empty() ? "" : log.Records()[0].message);
      EXPECT_EQ(log.Count(LogLevel::Warning, "Failed to load file at: "), 1);
      if (!inBackup) {
        EXPECT_TRUE(log.Contains("Kept aside as: " + path + ".damaged1"));
        EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(path + ".damaged1")));
      }
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
      EXPECT_EQ(LoadedMoney(path), loaded->Money);
    }
  }
}

// The start-up backup is taken only from a file that loads; when the file is the one this run
// has just loaded, that is known without decoding it again (which would hold a second whole
// record), and writing the record back shares its repeated texts.
TEST_F(SaveSystemTest, SavingAGameJustLoadedTakesLessMemoryThanTheGameItself) {
  const std::vector<std::uint8_t> bytes = EncodeGraph([](nrbf::ObjectGraph& g) {
    const nrbf::Value text = nrbf::Value::Ref(g.AddString(std::string(60, 'k')));
    SetMember(g, "ListSkills",
              nrbf::Value::Ref(nrbf::GenericList::Add(g, nrbf::GenericList::STRING_ITEM, nrbf::MemberType::OfString(),
                                                      std::vector<nrbf::Value>(100000, text))));
  });
  const std::string path = SaveSystem::FilePath(kName);
  WriteBytes(path, bytes);
  SaveSystem::NoteStart();
  const std::size_t before = test::AllocMeter::Live();
  const auto loaded = SaveSystem::Load(kName);
  ASSERT_NE(loaded, nullptr);
  const std::size_t held = test::AllocMeter::Live() - before;
  test::AllocMeter::ResetPeak();
  const std::size_t beforeSave = test::AllocMeter::Live();
  ASSERT_TRUE(SaveSystem::Save(kName, *loaded));
  const std::size_t saving = test::AllocMeter::Peak() - beforeSave;
  EXPECT_LT(saving, held / 2) << "the game holds " << held << " bytes; saving it took " << saving;
  EXPECT_TRUE(SaveSystem::LastSaveTimings().backupTaken);
  EXPECT_EQ(ReadBytes(SaveSystem::BackupPath(kName, 1)), bytes);
}

TEST_F(SaveSystemTest, OversizedFileIsNotRead) {
  const std::string path = SaveSystem::FilePath(kName);
  WriteBytes(path, {});
  ASSERT_EQ(::truncate(path.c_str(), static_cast<off_t>(SaveSystem::MAX_FILE_BYTES + 1)), 0);  // sparse
  LogCapture log;
  EXPECT_EQ(SaveSystem::Load(kName), nullptr);
  EXPECT_TRUE(log.Contains("more than a save can be"));
}

// Every cut of a real save, loaded from disk. On tmpfs when there is one, where syncs are free.
TEST_F(SaveSystemTest, EveryCutOfARealSaveLoadsTheBackup) {
  UseTmpfsIfPresent();
  const PlayerSaveData defaults;
  ASSERT_TRUE(SaveSystem::Save(kName, defaults));
  SaveSystem::NoteStart();
  ASSERT_TRUE(SaveSystem::Save(kName, defaults));  // bak1
  const std::string path = SaveSystem::FilePath(kName);
  const auto bytes = ReadBytes(path);
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    WriteBytes(path, std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)));
    LogCapture log;
    const auto loaded = SaveSystem::Load(kName);
    ASSERT_NE(loaded, nullptr) << "cut at " << n;
    ASSERT_EQ(log.Count(LogLevel::Warning, "Failed to load file at: \n" + path), 1) << "cut at " << n;
    fs::remove(path + ".damaged1");
  }
}

}  // namespace
}  // namespace nk
