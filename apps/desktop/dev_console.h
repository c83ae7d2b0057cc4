// The developer console in the window (~): an ImGui window over the game on the same Console
// registry as the headless game, with the printed history and a recall of typed commands; and
// the F3 frame-time overlay.
#pragma once
#include <string>
#include <vector>

namespace nk {
class Console;
}

namespace nk::desktop {

struct FrameSummary;
struct RenderStats;

class DevConsole {
 public:
  explicit DevConsole(Console& console) : console_(console) {}
  void Toggle();
  bool open() const { return open_; }
  // Draws the window while open.
  void Draw();

  // Commands typed earlier, oldest first (kept for the session).
  const std::vector<std::string>& typed() const { return typed_; }
  // Up and down through the typed commands: -1 older, +1 newer; returns the line to show.
  std::string Recall(int step);

 private:
  Console& console_;
  bool open_ = false;
  bool focusInput_ = false;
  bool scrollDown_ = false;
  char line_[512] = {};
  std::vector<std::string> typed_;
  int recall_ = -1;  // index into typed_, -1 when not recalling
  size_t shownLines_ = 0;
};

struct OverlayInfo {
  int windowWidth = 0, windowHeight = 0;
  int quality = 2;
  float renderScale = 1;
  int voices = 0;
  std::string audioDriver;
  int gamepads = 0;
};

void DrawFrameOverlay(const FrameSummary& frames, const std::vector<float>& history, const RenderStats& render,
                      const OverlayInfo& info);

}  // namespace nk::desktop
