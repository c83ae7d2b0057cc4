// Console scripts against a booted game, for the scenario tests.
#include "support/game_script.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "console/game_boot.h"
#include "platform/app/app_services.h"
#include "platform/console/console.h"
#include "platform/console/console_script.h"
#include "platform/core/layers.h"
#include "platform/core/world.h"

namespace nk::test {

namespace {

std::vector<std::string> RunScript(std::istream& in) {
  app::ClearQuitRequest();
  std::vector<std::string> lines;
  {
    World world;
    Console console(world);
    console.output = [&](const std::string& l) { lines.push_back(l); };
    RegisterPlatformCommands(console);
    RegisterGameCommands(console);
    EXPECT_TRUE(BootGame(world, BootOptions{}));
    ConsoleScript runner(console, in);
    world.onInputPhase = [&] { runner.OnInputPhase(); };
    for (int i = 0; i < 60 * 600 && !app::QuitRequested(); ++i) world.Step(1.0f / 60.0f);
    world.SendApplicationQuit();
  }
  app::ClearQuitRequest();
  Layers::Reset();
  return lines;
}

}  // namespace

std::vector<std::string> RunGameScript(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in.good()) << path;
  return RunScript(in);
}

std::vector<std::string> RunGameScriptText(const std::string& script) {
  std::istringstream in(script);
  return RunScript(in);
}

size_t FindLine(const std::vector<std::string>& lines, size_t from, const std::string& pattern, std::smatch& m) {
  std::regex re(pattern);
  for (size_t i = from; i < lines.size(); ++i)
    if (std::regex_match(lines[i], m, re)) return i;
  return lines.size();
}

std::string JoinedLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

float DottedNumber(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '.'), text.end());
  return std::stof(text);
}

}  // namespace nk::test
