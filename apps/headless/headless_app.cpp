// Headless front end: boots the game, runs frames until the script or a signal asks to quit.
#include "headless_app.h"

#include <CLI/CLI.hpp>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <iostream>

#include "console/game_boot.h"
#include "platform/app/app_services.h"
#include "platform/console/console.h"
#include "platform/console/console_script.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace nk {
namespace {
void OnSignal(int) { app::Quit(); }
}  // namespace

int RunHeadless(const HeadlessOptions& options) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  app::ClearQuitRequest();

  World world;
  world.SetSeed(options.hasSeed ? options.seed : 1);
  Console console(world);
  RegisterPlatformCommands(console);
  RegisterGameCommands(console);

  std::ifstream file;
  std::istream* in = &std::cin;
  if (!options.execFile.empty() && options.execFile != "/dev/stdin") {
    file.open(options.execFile);
    if (!file) {
      std::cerr << "netkafe: cannot open " << options.execFile << "\n";
      return 2;
    }
    in = &file;
  }
  if (!BootGame(world, BootOptions{})) return 1;

  ConsoleScript script(console, *in);
  world.onInputPhase = [&] { script.OnInputPhase(); };
  while (!app::QuitRequested()) world.Step(1.0f / 60.0f);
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
  if (o.execFile.empty() && isatty(STDIN_FILENO))
    std::cerr << "netkafe (headless): type commands, 'help' lists them, 'quit' leaves.\n";
  return RunHeadless(o);
}

}  // namespace nk
