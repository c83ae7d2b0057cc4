// Costs at café scale: a headless frame with every set busy, simulation speed, SaveAll with
// many placed objects, the café's navmesh build and the peak memory of a big café.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "bench_cafe_world.h"
#include "console/game_boot.h"
#include "core/game_manager.h"
#include "persistence/save_system.h"
#include "platform/app/app_services.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_world.h"

namespace nk::bench {
namespace {

using Clock = std::chrono::steady_clock;

// Game time given to the café to fill every set before it is measured.
constexpr float FILL_SECONDS = 240;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This thread's processor time: on a machine shared with other work the wall clock also
// counts the time the thread waited for a core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  const size_t k = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())));
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
  return v[k];
}

// The shared café of `sets`, filled once; null (with the benchmark skipped) when it fails.
BenchCafe* Busy(benchmark::State& state, int sets) {
  BenchCafe& cafe = BenchCafe::Shared(sets);
  if (!cafe.ok()) {
    state.SkipWithError(cafe.error().c_str());
    return nullptr;
  }
  cafe.FillUp(FILL_SECONDS);  // once per café
  return &cafe;
}

// What the benchmark's café held: people by kind (`people_<kind>`), sets still complete
// (`sets_made`: a walker's shove breaks one) and the watchdog's moves to the goal.
void ReportCafe(benchmark::State& state, const BenchCafe& cafe) {
  state.counters["people"] = static_cast<double>(cafe.People());
  for (const auto& [kind, n] : cafe.PeopleByKind()) state.counters["people_" + kind] = n;
  state.counters["sets_made"] = static_cast<double>(cafe.Made());
  state.counters["sets_broken"] = static_cast<double>(cafe.setCount() - cafe.Made());
  state.counters["watchdog_moves"] = static_cast<double>(cafe.watchdogMoves());
}

// The frame's phases, in microseconds per frame: physics (sync, step, contacts), the crowd,
// LateUpdate (the poses), the UI model with the render data and audio, and the rest (input,
// the game's own Update and FixedUpdate, routines, animators, tweens, destroys).
void ReportPhases(benchmark::State& state, const World::PhaseTimes& p, double frames) {
  if (frames <= 0) return;
  const double k = 1e6 / frames;
  state.counters["ph_physics_us"] = p.physics * k;
  state.counters["ph_nav_us"] = p.navigation * k;
  state.counters["ph_poses_us"] = p.lateUpdate * k;
  state.counters["ph_ui_us"] = p.afterLate * k;
  state.counters["ph_rest_us"] = (p.whole - p.physics - p.navigation - p.lateUpdate - p.afterLate) * k;
}

double RssMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return static_cast<double>(resident) * 4096.0 / (1024.0 * 1024.0);
}

double MaxRssMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

// ---------------------------------------------------------------- frame

// One whole headless frame (logic, physics, navigation) with every set in use; the operator
// accepts each billing the frame it is proposed, so visits end and begin all along.
void BM_CafeFrame(benchmark::State& state) {
  const int sets = static_cast<int>(state.range(0));
  BenchCafe* cafe = Busy(state, sets);
  if (!cafe) return;
  std::vector<double> frames, cpu;
  int64_t inUse = 0, taken = 0;
  const int64_t endedBefore = cafe->visitsEnded();
  World::PhaseTimes phases;
  cafe->world().phaseTimes = &phases;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = ThreadSeconds();
    cafe->Frame();
    cpu.push_back(ThreadSeconds() - c0);
    const double s = Seconds(Clock::now() - t0);
    state.SetIterationTime(s);
    frames.push_back(s);
    inUse += cafe->InUse();
    taken += cafe->Taken();
  }
  cafe->world().phaseTimes = nullptr;
  const double n = static_cast<double>(std::max<size_t>(frames.size(), 1));
  ReportPhases(state, phases, static_cast<double>(frames.size()));
  state.counters["cpu_p95_us"] = Percentile(cpu, 0.95) * 1e6;
  state.counters["median_us"] = Percentile(frames, 0.5) * 1e6;
  state.counters["p95_us"] = Percentile(frames, 0.95) * 1e6;
  state.counters["cpu_median_us"] = Percentile(cpu, 0.5) * 1e6;
  state.counters["in_use_pct"] = 100.0 * static_cast<double>(inUse) / (n * sets);
  state.counters["taken_pct"] = 100.0 * static_cast<double>(taken) / (n * sets);
  ReportCafe(state, *cafe);
  state.counters["per_set_us"] = Percentile(frames, 0.5) * 1e6 / sets;
  state.counters["visits_ended"] = static_cast<double>(cafe->visitsEnded() - endedBefore);
}
// A minute of game time each: long enough for visits to end and begin (a short run sees
// the café just filled, everyone seated, and misses the walkers that turnover brings).
constexpr int CAFE_FRAMES = 3600;
BENCHMARK(BM_CafeFrame)->Arg(1)->Arg(10)->Arg(40)->Iterations(CAFE_FRAMES)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Simulated seconds per wall-clock second of the busy café: each iteration plays one game second.
void BM_CafeSimSpeed(benchmark::State& state) {
  const int sets = static_cast<int>(state.range(0));
  BenchCafe* cafe = Busy(state, sets);
  if (!cafe) return;
  double wall = 0, cpu = 0, simulated = 0;
  int64_t inUse = 0, samples = 0;
  World::PhaseTimes phases;
  cafe->world().phaseTimes = &phases;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    const double c0 = ThreadSeconds();
    for (int f = 0; f < 60; ++f) cafe->Frame();
    cpu += ThreadSeconds() - c0;
    wall += Seconds(Clock::now() - t0);
    simulated += 1.0;
    inUse += cafe->InUse();
    ++samples;
  }
  cafe->world().phaseTimes = nullptr;
  ReportPhases(state, phases, simulated * 60);
  ReportCafe(state, *cafe);
  state.counters["sim_speed"] = wall > 0 ? simulated / wall : 0;
  state.counters["cpu_sim_speed"] = cpu > 0 ? simulated / cpu : 0;
  state.counters["in_use_pct"] = 100.0 * static_cast<double>(inUse) / (static_cast<double>(std::max<int64_t>(samples, 1)) * sets);
}
BENCHMARK(BM_CafeSimSpeed)->Arg(40)->Iterations(CAFE_FRAMES / 60)->Unit(benchmark::kMillisecond);
// After the 40-set cases, so each café is built and filled once in a whole run.
BENCHMARK(BM_CafeFrame)->Arg(100)->Iterations(CAFE_FRAMES)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- memory

// Peak resident memory of the process with the 100-set café busy (the biggest thing the
// benchmarks build, so the process's peak is the café's); ten more game seconds are played.
void BM_CafePeakMemory(benchmark::State& state) {
  const int sets = static_cast<int>(state.range(0));
  BenchCafe* cafe = Busy(state, sets);
  if (!cafe) return;
  for (auto _ : state)
    for (int f = 0; f < 600; ++f) cafe->Frame();
  state.counters["max_rss_mb"] = MaxRssMegabytes();
  state.counters["rss_mb"] = RssMegabytes();
  state.counters["people"] = static_cast<double>(cafe->People());
}
BENCHMARK(BM_CafePeakMemory)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------- saves

// GameManager::SaveAll with `objects` placed objects: whole sets (six parts each) and plants
// for the rest. The syncs are timed apart; `without_sync_us` is what the goal is about.
void BM_CafeSaveAll(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  BenchCafe& cafe = BenchCafe::Shared(objects / 6);
  if (!cafe.ok() || (cafe.PlacedObjects() < objects && !cafe.PlaceDecorations(objects - cafe.PlacedObjects()))) {
    state.SkipWithError(cafe.ok() ? "plants could not be placed" : cafe.error().c_str());
    return;
  }
  cafe.gm()->SaveAll();  // the run's first save also writes the backup
  double encode = 0, write = 0, sync = 0, rename = 0, whole = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    cafe.gm()->SaveAll();
    whole += Seconds(Clock::now() - t0);
    const auto& t = SaveSystem::LastSaveTimings();
    encode += t.encode;
    write += t.write;
    sync += t.sync;
    rename += t.rename;
  }
  const auto avg = benchmark::Counter::kAvgIterations;
  state.counters["objects"] = static_cast<double>(cafe.PlacedObjects());
  state.counters["encode_us"] = benchmark::Counter(encode * 1e6, avg);
  state.counters["write_us"] = benchmark::Counter(write * 1e6, avg);
  state.counters["rename_us"] = benchmark::Counter(rename * 1e6, avg);
  state.counters["sync_us"] = benchmark::Counter(sync * 1e6, avg);
  state.counters["without_sync_us"] = benchmark::Counter((whole - sync) * 1e6, avg);
}
BENCHMARK(BM_CafeSaveAll)->Arg(100)->Arg(500)->UseRealTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- navmesh

// Building the navmesh of a shipped scene from its static boxes, as a scene load does.
void NavMeshBuild(benchmark::State& state, const std::string& scene) {
  BenchCafe::DropShared();  // one game world at a time
  BenchDataDir data;
  auto world = std::make_unique<World>();
  BootOptions boot;
  boot.scene = scene;
  if (!BootGame(*world, boot)) {
    state.SkipWithError("the scene did not load");
    return;
  }
  world->RunFrames(1);
  NavigationWorld& nav = world->Service<NavigationWorld>();
  for (auto _ : state) benchmark::DoNotOptimize(nav.Build());
  world.reset();
  Layers::Reset();
}
void BM_CafeNavMeshBuild(benchmark::State& state) { NavMeshBuild(state, "Cafe"); }
BENCHMARK(BM_CafeNavMeshBuild)->Unit(benchmark::kMillisecond);

// The players' café, once its scene is shipped.
[[maybe_unused]] const bool WARNET_REGISTERED = [] {
  std::error_code ec;
  if (!std::filesystem::exists(app::GameDataPath() / "scenes" / "Warnet.json", ec)) return false;
  benchmark::RegisterBenchmark("BM_WarnetNavMeshBuild", [](benchmark::State& s) { NavMeshBuild(s, "Warnet"); })
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace nk::bench
