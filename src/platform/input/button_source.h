// One source of held buttons (the device, scripted input) that never loses a quick tap.
#pragma once
#include <bitset>
#include <cstddef>

namespace nk {

// Presses and releases arrive between frames. A press and its release inside one frame would
// otherwise cancel out and the tap would vanish, so a release of a button pressed since the
// last frame is held back one frame: every tap is seen held for at least one frame.
template <size_t N>
class ButtonSource {
 public:
  void Press(size_t i) {
    if (i >= N) return;
    held_.set(i);
    pressedSinceFrame_.set(i);
    releasePending_.reset(i);
  }
  void Release(size_t i) {
    if (i >= N) return;
    if (pressedSinceFrame_.test(i)) releasePending_.set(i);
    else held_.reset(i);
  }
  void Set(size_t i, bool down) { down ? Press(i) : Release(i); }
  // Lets go of everything at once (focus loss, device gone); still after a pending tap.
  void ReleaseAll() {
    releasePending_ |= held_ & pressedSinceFrame_;
    held_ &= pressedSinceFrame_;
  }
  const std::bitset<N>& held() const { return held_; }
  // After the frame has read held(): held-back releases take effect for the next frame.
  void EndFrame() {
    held_ &= ~releasePending_;
    releasePending_.reset();
    pressedSinceFrame_.reset();
  }

 private:
  std::bitset<N> held_, pressedSinceFrame_, releasePending_;
};

}  // namespace nk
