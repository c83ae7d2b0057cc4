// Rolling frame-time statistics.
#include "frame_stats.h"

#include <algorithm>
#include <cmath>

namespace nk::desktop {

void FrameStats::Add(double frame, double step, double render) {
  Sample s{frame, step, render};
  if (samples_.size() < capacity_) {
    samples_.push_back(s);
  } else if (capacity_ > 0) {
    samples_[next_] = s;
    next_ = (next_ + 1) % capacity_;
  }
}

void FrameStats::Clear() {
  samples_.clear();
  next_ = 0;
}

FrameSummary FrameStats::Summary() const {
  FrameSummary out;
  out.frames = samples_.size();
  if (samples_.empty()) return out;
  std::vector<double> times;
  times.reserve(samples_.size());
  double sum = 0, step = 0, render = 0;
  for (const Sample& s : samples_) {
    times.push_back(s.frame);
    sum += s.frame;
    step += s.step;
    render += s.render;
  }
  double n = static_cast<double>(samples_.size());
  std::sort(times.begin(), times.end());
  // Nearest rank: the smallest time at least this share of the frames do not exceed.
  auto percentile = [&](double share) {
    size_t rank = static_cast<size_t>(std::ceil(share * n));
    return times[std::min(std::max<size_t>(rank, 1), times.size()) - 1] * 1000.0;
  };
  out.meanMs = sum / n * 1000.0;
  out.medianMs = percentile(0.5);
  out.p95Ms = percentile(0.95);
  out.p99Ms = percentile(0.99);
  out.worstMs = times.back() * 1000.0;
  out.fps = sum > 0 ? n / sum : 0;
  out.stepMs = step / n * 1000.0;
  out.renderMs = render / n * 1000.0;
  return out;
}

std::vector<float> FrameStats::History() const {
  std::vector<float> out;
  out.reserve(samples_.size());
  for (size_t i = 0; i < samples_.size(); ++i) {
    size_t k = samples_.size() < capacity_ ? i : (next_ + i) % capacity_;
    out.push_back(static_cast<float>(samples_[k].frame * 1000.0));
  }
  return out;
}

VsyncWatch::VsyncWatch(int refreshHz) : interval_(1.0 / (refreshHz > 0 ? refreshHz : 60)) {}

void VsyncWatch::Frame(double seconds) {
  if (!holds_) return;
  // Under half the interval: the swap did not wait for the display.
  fastInARow_ = seconds < interval_ * 0.5 ? fastInARow_ + 1 : 0;
  if (fastInARow_ >= FAST_FRAMES) holds_ = false;
}

}  // namespace nk::desktop
