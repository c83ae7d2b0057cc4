// Command-line parsing for the desktop program (CLI11 lives in this file only).
#include "desktop_options.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>

#include "platform/app/app_services.h"

namespace nk::desktop {

namespace {
bool NonEmptyEnv(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// The arguments the headless game understands: --seed N, --exec FILE, --scene NAME and
// --hours H (either form), and --autoplay.
std::vector<std::string> HeadlessArguments(int argc, char** argv, std::vector<std::string>& dropped) {
  static const char* const WITH_VALUE[] = {"--seed", "--exec", "--scene", "--hours"};
  std::vector<std::string> out{argc > 0 ? argv[0] : "netkafe", "--headless"};
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool known = false, joined = false;
    for (const char* name : WITH_VALUE) {
      known = known || a == name;
      joined = joined || a.rfind(std::string(name) + "=", 0) == 0;
    }
    if (known && i + 1 < argc) {
      out.push_back(a);
      out.push_back(argv[++i]);
    } else if (joined || a == "--autoplay") {
      out.push_back(a);
    } else if (a != "--headless") {
      dropped.push_back(a);
      // A window option's value goes with it.
      if (a == "--size" && i + 1 < argc) dropped.push_back(argv[++i]);
      else if (a == "--screenshot-after" && i + 2 < argc) {
        dropped.push_back(argv[++i]);
        dropped.push_back(argv[++i]);
      }
    }
  }
  return out;
}
}  // namespace

bool HasDisplay() {
  return NonEmptyEnv("DISPLAY") || NonEmptyEnv("WAYLAND_DISPLAY") || NonEmptyEnv("SDL_VIDEODRIVER");
}

LaunchPlan PlanLaunch(int argc, char** argv, bool hasDisplay) {
  LaunchPlan plan;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      plan.mode = LaunchMode::Headless;
      plan.headlessArgs.assign(argv, argv + argc);
      return plan;
    }
  }

  CLI::App cli{"netkafe: run a neighbourhood internet café"};
  DesktopOptions& o = plan.options;
  bool version = false, headlessFlag = false;
  std::string size;
  std::vector<std::string> shot;
  cli.add_flag("--headless", headlessFlag, "run without a window (the console on standard input)");
  cli.add_flag("--windowed", o.windowed, "start in a window, whatever the fullscreen setting says");
  cli.add_flag("--fullscreen", o.fullscreen, "start fullscreen");
  cli.add_option("--exec", o.execFile, "run console commands from FILE")->type_name("FILE");
  cli.add_option("--seed", o.seed, "seed for every random stream")->type_name("N");
  cli.add_option("--scene", o.scene, "start in this scene (a name under data/scenes); the window starts at MainMenu, the headless game in Warnet")->type_name("NAME");
  cli.add_option("--size", size, "window size for this run, e.g. 1280x720")->type_name("WxH");
  cli.add_option("--screenshot-after", shot, "save a PNG screenshot after SECONDS of play, then leave")
      ->expected(2)
      ->type_name("SECONDS FILE");
  cli.add_flag("--autoplay", o.autoplay, "let the autoplay bot play the game as a demo");
  float hours = 0;
  cli.add_option("--hours", hours, "with --headless --autoplay: in-game hours to play, then print the summary")
      ->type_name("H");
  cli.add_flag("--version", version, "print the version and leave");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    std::ostringstream out, err;
    plan.mode = LaunchMode::Exit;
    plan.exitCode = cli.exit(e, out, err);
    std::cout << out.str();
    std::cerr << err.str();
    return plan;
  }
  if (version) {
    std::cout << "netkafe " << app::VersionText() << "\n";
    plan.mode = LaunchMode::Exit;
    return plan;
  }
  o.hasSeed = cli.count("--seed") > 0;
  if (!size.empty()) {
    int w = 0, h = 0;
    char x = 0;
    std::istringstream in(size);
    if (!(in >> w >> x >> h) || (x != 'x' && x != 'X') || w < 64 || h < 64 || w > 16384 || h > 16384) {
      std::cerr << "netkafe: --size wants WIDTHxHEIGHT, e.g. 1280x720\n";
      plan.mode = LaunchMode::Exit;
      plan.exitCode = 2;
      return plan;
    }
    o.width = w;
    o.height = h;
  }
  if (!shot.empty()) {
    char* end = nullptr;
    double s = std::strtod(shot[0].c_str(), &end);
    if (!end || *end || !(s >= 0) || shot[1].empty()) {
      std::cerr << "netkafe: --screenshot-after wants SECONDS FILE\n";
      plan.mode = LaunchMode::Exit;
      plan.exitCode = 2;
      return plan;
    }
    o.screenshotAfter = static_cast<float>(s);
    o.screenshotFile = shot[1];
    o.quitAfterScreenshot = true;
  }
  if (!hasDisplay) {
    std::vector<std::string> dropped;
    plan.mode = LaunchMode::Headless;
    plan.headlessArgs = HeadlessArguments(argc, argv, dropped);
    plan.message = "netkafe: no display found (DISPLAY, WAYLAND_DISPLAY and SDL_VIDEODRIVER are unset); "
                   "running headless.";
    if (!dropped.empty()) {
      plan.message += " Ignored window options:";
      for (const std::string& d : dropped) plan.message += " " + d;
    }
  }
  return plan;
}

}  // namespace nk::desktop
