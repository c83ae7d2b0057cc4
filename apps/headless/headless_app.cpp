// Headless front end: boots the game, runs frames until the script or a signal asks to quit.
#include "headless_app.h"

#include "characters/character_pose.h"

#include <CLI/CLI.hpp>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <iostream>
#include <vector>

#include "autoplay/autoplay_operator.h"
#include "console/game_boot.h"
#include "platform/app/app_services.h"
#include "platform/console/console.h"
#include "platform/console/console_script.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {
namespace {

// Ctrl+C and SIGTERM save and leave. The handler only notes the signal and writes a byte to a
// pipe: the console's wait for a line watches that pipe, so a game waiting on standard input
// wakes up at once, and the main loop turns the note into the game's own quit (which saves).
volatile std::sig_atomic_t g_signalled = 0;
int g_wakeWrite = -1;

void OnSignal(int) {
  const int saved = errno;
  g_signalled = 1;
  if (g_wakeWrite >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t ignored = ::write(g_wakeWrite, &byte, 1);
  }
  errno = saved;
}

// The pipe and the handlers, for the run; the handlers go back to the defaults after it.
class SignalWake {
 public:
  SignalWake() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
    g_signalled = 0;
    g_wakeWrite = fds_[1];
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no SA_RESTART: a blocking call returns with EINTR too
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
  }
  ~SignalWake() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    g_wakeWrite = -1;
    for (int fd : fds_)
      if (fd >= 0) ::close(fd);
  }
  SignalWake(const SignalWake&) = delete;
  SignalWake& operator=(const SignalWake&) = delete;
  int readFd() const { return fds_[0]; }
  // True once a signal came; asks the game to quit then.
  static bool Check() {
    if (g_signalled) app::Quit();
    return g_signalled != 0;
  }

 private:
  int fds_[2] = {-1, -1};
};

// What a frame costs without a window: the wall time of each World::Step since the last reset,
// for `frametime` (the window's command of the same name also counts the drawing).
class StepTimes {
 public:
  void Add(double seconds) { ms_.push_back(seconds * 1e3); }
  void Clear() { ms_.clear(); }
  std::string Line() const {
    if (ms_.empty()) return "frametime frames 0";
    std::vector<double> v = ms_;
    std::sort(v.begin(), v.end());
    auto rank = [&](double p) { return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))]; };
    double sum = 0;
    for (double m : v) sum += m;
    char buf[160];
    std::snprintf(buf, sizeof buf, "frametime mean %.3f ms median %.3f ms p95 %.3f ms worst %.3f ms frames %zu",
                  sum / static_cast<double>(v.size()), rank(0.5), rank(0.95), v.back(), v.size());
    return buf;
  }

 private:
  std::vector<double> ms_;
};
}  // namespace

int RunHeadless(const HeadlessOptions& options) {
  SignalWake signals;
  app::ClearQuitRequest();

  World world;
  world.SetSeed(options.hasSeed ? options.seed : 1);
  Console console(world);
  RegisterPlatformCommands(console);
  RegisterGameCommands(console);

  // Lines come from a descriptor (standard input, the --exec file, which may be a FIFO), read
  // with a wait that a signal ends.
  int inFd = STDIN_FILENO;
  struct ExecFile {
    int fd = -1;
    ~ExecFile() {
      if (fd >= 0) ::close(fd);
    }
  } exec;
  if (!options.execFile.empty() && options.execFile != "/dev/stdin") {
    exec.fd = ::open(options.execFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (exec.fd < 0) {
      std::cerr << "netkafe: cannot open " << options.execFile << "\n";
      return 2;
    }
    inFd = exec.fd;
  }
  BootOptions boot;
  boot.scene = options.scene.empty() ? PlayersStartScene() : options.scene;
  boot.autoplay = options.autoplay;
  if (!BootGame(world, boot)) return 1;

  // With the bot, standard input is left alone (nobody types into an unattended run).
  std::unique_ptr<ConsoleScript> script;
  if (!options.autoplay || !options.execFile.empty()) {
    script = std::make_unique<ConsoleScript>(console, inFd, signals.readFd());
    if (options.autoplay) script->quitAtEnd = false;
    world.onInputPhase = [&] { script->OnInputPhase(); };
  }
  if (!options.autoplay) {
    StepTimes steps;
    console.Register("frametime", "frametime [reset]", [&steps](Console& c, const Console::Args& a) {
      if (a.size() == 1 && a[0] == "reset") {
        steps.Clear();
        return c.Print("frametime reset");
      }
      c.Print(steps.Line());
    });
    while (!SignalWake::Check() && !app::QuitRequested()) {
      const auto t0 = std::chrono::steady_clock::now();
      world.Step(1.0f / 60.0f);
      steps.Add(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
    world.SendApplicationQuit();
    return 0;
  }
  // Frames of 1/60 s back to back, no waiting: the run goes as fast as the machine allows.
  constexpr int NO_BOT_FRAMES = 600;
  Ref<AutoplayOperator> bot;
  for (int frame = 0; !SignalWake::Check() && !app::QuitRequested(); ++frame) {
    world.Step(1.0f / 60.0f);
    if (!bot) bot = Ref<AutoplayOperator>(AutoplayOperator::Find(world));
    if (!bot && frame > NO_BOT_FRAMES) {
      std::cerr << "netkafe: the scene has no café for the autoplay bot\n";
      return 1;
    }
    if (bot && bot->summary().hoursPlayed() >= options.hours) break;
  }
  if (bot) std::cout << bot->summary().Text() << std::flush;
  world.SendApplicationQuit();
  return 0;
}

int HeadlessMain(int argc, char** argv) {
  CLI::App cli{"netkafe: run a neighbourhood internet café"};
  HeadlessOptions o;
  bool headless = false, version = false;
  cli.add_flag("--headless", headless, "run without a window (the console on standard input)");
  cli.add_option("--seed", o.seed, "seed for every random stream");
  cli.add_option("--exec", o.execFile, "run console commands from FILE (may be /dev/stdin)");
  cli.add_option("--scene", o.scene, "start in this scene (a name under data/scenes)");
  cli.add_flag("--autoplay", o.autoplay, "let the autoplay bot run the café, then print its summary");
  cli.add_option("--hours", o.hours, "in-game hours the autoplay bot plays (default 24)")->check(CLI::PositiveNumber);
  cli.add_flag("--version", version, "print the version and leave");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return cli.exit(e);
  }
  if (version) {
    std::cout << "netkafe " << app::VersionText() << "\n";
    return 0;
  }
  o.hasSeed = cli.count("--seed") > 0;
  if (cli.count("--hours") > 0 && !o.autoplay) {
    std::cerr << "netkafe: --hours goes with --autoplay\n";
    return 2;
  }
  if (!app::RequireGameData()) return 1;
  if (!o.autoplay && o.execFile.empty() && isatty(STDIN_FILENO))
    std::cerr << "netkafe (headless): type commands, 'help' lists them, 'quit' leaves.\n";
  // Nothing is drawn, so nobody sees the people's limbs.
  CharacterPose::SetPosesSeen(false);
  return RunHeadless(o);
}

}  // namespace nk
