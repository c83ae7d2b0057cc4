// Frame-time statistics over the last frames: the window keeps only the newest, in order, and
// the 99th percentile sees a single slow frame among a hundred.
#include <gtest/gtest.h>

#include <vector>

#include "frame_stats.h"

namespace nk::desktop {
namespace {

TEST(FrameStatsTest, KeepsTheNewestFramesInOrder) {
  FrameStats stats(4);
  EXPECT_EQ(stats.Summary().frames, 0u);
  for (int i = 1; i <= 6; ++i) stats.Add(i / 1000.0, 0, 0);
  EXPECT_EQ(stats.History(), (std::vector<float>{3, 4, 5, 6}));
  FrameSummary s = stats.Summary();
  EXPECT_EQ(s.frames, 4u);
  EXPECT_DOUBLE_EQ(s.meanMs, 4.5);
  EXPECT_DOUBLE_EQ(s.worstMs, 6);
  stats.Clear();
  EXPECT_TRUE(stats.History().empty());
}

TEST(FrameStatsTest, PercentileMeanAndParts) {
  FrameStats stats(1000);
  for (int i = 0; i < 99; ++i) stats.Add(0.010, 0.002, 0.006);
  stats.Add(0.050, 0.040, 0.006);
  FrameSummary s = stats.Summary();
  EXPECT_NEAR(s.p99Ms, 10, 1e-9);
  EXPECT_NEAR(s.worstMs, 50, 1e-9);
  EXPECT_NEAR(s.meanMs, 10.4, 1e-9);
  EXPECT_NEAR(s.fps, 100 / 1.04, 1e-6);
  EXPECT_NEAR(s.stepMs, 2.38, 1e-9);
  EXPECT_NEAR(s.renderMs, 6, 1e-9);
  stats.Add(0.060, 0, 0);  // two slow frames in 101: the 99th percentile is one of them
  EXPECT_NEAR(stats.Summary().p99Ms, 50, 1e-9);
}

// Nearest-rank percentiles over frames of 1..N ms in a shuffled order: off-by-one ranks or an
// unsorted list show up as the wrong frame.
TEST(FrameStatsTest, MedianAndPercentilesByNearestRank) {
  struct Case {
    int frames;
    double median, p95, p99;
  };
  const Case cases[] = {{100, 50, 95, 99}, {1, 1, 1, 1}, {2, 1, 2, 2}, {10, 5, 10, 10}, {600, 300, 570, 594}};
  for (Case c : cases) {
    FrameStats stats(1000);
    for (int i = 0; i < c.frames; ++i) stats.Add(((i * 37) % c.frames + 1) / 1000.0, 0, 0);
    FrameSummary s = stats.Summary();
    SCOPED_TRACE(c.frames);
    EXPECT_NEAR(s.medianMs, c.median, 1e-9);
    EXPECT_NEAR(s.p95Ms, c.p95, 1e-9);
    EXPECT_NEAR(s.p99Ms, c.p99, 1e-9);
  }
}

// Vsync holds while the frames keep to the display; a run of quick frames shows it does not,
// even after a stretch of frames that were only slow because the machine was busy.
TEST(VsyncWatchTest, QuickFramesInARowShowVsyncDoesNotHold) {
  struct Case {
    const char* name;
    std::vector<double> frames;
    bool holds;
  };
  auto repeat = [](double s, int n) { return std::vector<double>(static_cast<size_t>(n), s); };
  auto then = [](std::vector<double> a, const std::vector<double>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  const Case cases[] = {
      {"60 Hz frames", repeat(1.0 / 60, 200), true},
      {"half-rate frames (30 fps on a busy machine)", repeat(1.0 / 30, 200), true},
      {"a few quick frames among held ones", then(then(repeat(1.0 / 60, 50), repeat(0.002, VsyncWatch::FAST_FRAMES - 1)),
                                                  repeat(1.0 / 60, 50)),
       true},
      {"racing frames", repeat(0.002, VsyncWatch::FAST_FRAMES), false},
      {"slow under load, then racing", then(repeat(0.05, 100), repeat(0.003, VsyncWatch::FAST_FRAMES)), false},
  };
  for (const Case& c : cases) {
    VsyncWatch w(60);
    for (double f : c.frames) w.Frame(f);
    EXPECT_EQ(w.holds(), c.holds) << c.name;
  }
  VsyncWatch unknown(0);  // no refresh rate known: as 60 Hz
  for (int i = 0; i < VsyncWatch::FAST_FRAMES; ++i) unknown.Frame(0.005);
  EXPECT_FALSE(unknown.holds());
}

}  // namespace
}  // namespace nk::desktop
