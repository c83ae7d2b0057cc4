// The desktop program's command line: what to start and how, or where to hand over instead
// (the headless game, help, version).
#pragma once
#include <string>
#include <vector>

namespace nk {
struct BootOptions;
}

namespace nk::desktop {

struct DesktopOptions {
  bool windowed = false;    // overrides a fullscreen setting for this run
  bool fullscreen = false;  // the other way round
  std::string execFile;     // console commands to run in the window
  unsigned long long seed = 1;
  bool hasSeed = false;
  std::string scene;        // empty: the game's own start scene
  int width = 0, height = 0;  // window size for this run (0: the setting)
  float screenshotAfter = -1;  // seconds of real time, < 0: none
  std::string screenshotFile;
  bool quitAfterScreenshot = false;
  bool autoplay = false;    // the autoplay bot drives the game as a demo
};

enum class LaunchMode { Window, Headless, Exit };

struct LaunchPlan {
  LaunchMode mode = LaunchMode::Window;
  int exitCode = 0;  // for Exit
  DesktopOptions options;
  // The arguments for nk::HeadlessMain (for Headless): the program name and what it knows.
  std::vector<std::string> headlessArgs;
  std::string message;  // printed before a headless start without a display
};

// Whether a window can be opened: an X or Wayland display, or an SDL video driver chosen by
// hand (offscreen, dummy, ...).
bool HasDisplay();

// Reads the command line. --headless hands every argument to the headless game as it is; with
// no display the window's own flags are dropped (with a note) and the rest go headless
// (--seed, --exec, --scene, --autoplay, --hours).
// --help and --version print and exit; a bad command line exits with CLI11's code and text.
LaunchPlan PlanLaunch(int argc, char** argv, bool hasDisplay);

// With --autoplay the bot joins the game scene once it is loaded and drives it as a demo, and
// its summary is printed when the window closes (desktop_autoplay.cpp).
void ApplyAutoplay(const DesktopOptions& options, BootOptions& boot);

}  // namespace nk::desktop
