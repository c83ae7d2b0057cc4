// Frame times of the last few seconds: mean, median, worst and the 95th and 99th percentiles
// (nearest rank), for the F3 overlay
// and the `frametime` console command.
#pragma once
#include <cstddef>
#include <vector>

namespace nk::desktop {

struct FrameSummary {
  size_t frames = 0;
  double meanMs = 0, medianMs = 0, p95Ms = 0, p99Ms = 0, worstMs = 0;
  double fps = 0;
  // Of the same frames: game logic (World::Step) and drawing.
  double stepMs = 0, renderMs = 0;
};

class FrameStats {
 public:
  explicit FrameStats(size_t capacity = 600) : capacity_(capacity) {}
  // One frame: its whole time and the parts of it, in seconds.
  void Add(double frameSeconds, double stepSeconds, double renderSeconds);
  FrameSummary Summary() const;
  void Clear();
  // The frame times in order, oldest first (for a graph).
  std::vector<float> History() const;

 private:
  struct Sample {
    double frame, step, render;
  };
  std::vector<Sample> samples_;
  size_t next_ = 0;
  size_t capacity_;
};

// Whether vsync really holds the frames to the display. Some drivers (offscreen, a virtual X
// server) accept a swap interval and ignore it; a frame rate that is only slow because the
// machine is busy must not pass for vsync either, or the frames race once the load goes. So it
// watches every frame: a run of frames much shorter than the display's interval means it does
// not hold, for good.
class VsyncWatch {
 public:
  static constexpr int FAST_FRAMES = 30;
  // `refreshHz` of the window's display; 0 or less when unknown (then 60).
  explicit VsyncWatch(int refreshHz);
  // One frame's whole time, swap included, in seconds.
  void Frame(double seconds);
  bool holds() const { return holds_; }

 private:
  double interval_;
  int fastInARow_ = 0;
  bool holds_ = true;
};

}  // namespace nk::desktop
