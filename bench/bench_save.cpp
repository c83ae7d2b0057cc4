// Save costs: encoding and decoding a full record, and whole saves on a disk and on tmpfs with
// the syncs timed apart.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/player_save_data.h"
#include "persistence/save_codec.h"
#include "persistence/save_system.h"
#include "persistence/save_test_records.h"

namespace {

// 500 placed objects, 10 quests, every list filled.
const nk::PlayerSaveData& BigRecord() {
  static const auto record = nk::test::MakeFullRecord(500, 10);
  return *record;
}

void BM_SaveEncode(benchmark::State& state) {
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    out.clear();
    nk::SaveCodec::Encode(BigRecord(), out);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}
BENCHMARK(BM_SaveEncode)->Unit(benchmark::kMicrosecond);

void BM_SaveDecode(benchmark::State& state) {
  const auto bytes = nk::SaveCodec::Encode(BigRecord());
  for (auto _ : state) {
    std::string error;
    auto record = nk::SaveCodec::Decode(bytes, error);
    benchmark::DoNotOptimize(record.get());
  }
}
BENCHMARK(BM_SaveDecode)->Unit(benchmark::kMicrosecond);

void BM_SaveEncodeDecode(benchmark::State& state) {
  std::vector<std::uint8_t> out;
  for (auto _ : state) {
    out.clear();
    nk::SaveCodec::Encode(BigRecord(), out);
    std::string error;
    auto record = nk::SaveCodec::Decode(out, error);
    benchmark::DoNotOptimize(record.get());
  }
}
BENCHMARK(BM_SaveEncodeDecode)->Unit(benchmark::kMicrosecond);

// A whole Save() in a fresh folder under base; with backup, every save is the first of a run.
void WholeSave(benchmark::State& state, const char* base, bool backup) {
  std::string tmpl = std::string(base) + "/nk_bench_save_XXXXXX";
  if (!mkdtemp(tmpl.data())) {
    state.SkipWithError("cannot make a folder");
    return;
  }
  setenv("NETKAFE_DATA_DIR", tmpl.c_str(), 1);
  nk::SaveSystem::Save("Bench", BigRecord());  // the folder and a first file exist from here
  double encode = 0, backupTime = 0, write = 0, sync = 0, rename = 0;
  for (auto _ : state) {
    if (backup) nk::SaveSystem::NoteStart();
    if (!nk::SaveSystem::Save("Bench", BigRecord())) {
      state.SkipWithError("save failed");
      break;
    }
    const auto& t = nk::SaveSystem::LastSaveTimings();
    encode += t.encode;
    backupTime += t.backup;
    write += t.write;
    sync += t.sync;
    rename += t.rename;
  }
  const auto avg = benchmark::Counter::kAvgIterations;
  state.counters["encode_us"] = benchmark::Counter(encode * 1e6, avg);
  state.counters["backup_us"] = benchmark::Counter(backupTime * 1e6, avg);
  state.counters["write_us"] = benchmark::Counter(write * 1e6, avg);
  state.counters["sync_us"] = benchmark::Counter(sync * 1e6, avg);
  state.counters["rename_us"] = benchmark::Counter(rename * 1e6, avg);
  std::error_code ec;
  std::filesystem::remove_all(tmpl, ec);
  unsetenv("NETKAFE_DATA_DIR");
}

void BM_SaveToDisk(benchmark::State& state) { WholeSave(state, "/var/tmp", false); }
void BM_SaveToTmpfs(benchmark::State& state) { WholeSave(state, "/dev/shm", false); }
void BM_SaveToDiskWithBackup(benchmark::State& state) { WholeSave(state, "/var/tmp", true); }
BENCHMARK(BM_SaveToDisk)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveToTmpfs)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_SaveToDiskWithBackup)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
