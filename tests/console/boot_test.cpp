// The headless game's road: boot from the shipped data, run a console script, start again.
#include <gtest/gtest.h>

#include <sstream>

#include "console/game_boot.h"
#include "core/game_manager.h"
#include "platform/app/app_services.h"
#include "platform/console/console.h"
#include "platform/console/console_script.h"
#include "platform/core/layers.h"
#include "support/test_world.h"

namespace nk {
namespace {

// Boots a world and runs the script to its end; returns what the console printed.
std::vector<std::string> Play(const std::string& script) {
  app::ClearQuitRequest();
  World world;
  Console console(world);
  std::vector<std::string> lines;
  console.output = [&](const std::string& l) { lines.push_back(l); };
  RegisterPlatformCommands(console);
  RegisterGameCommands(console);
  EXPECT_TRUE(BootGame(world, BootOptions{}));
  std::istringstream in(script);
  ConsoleScript runner(console, in);
  world.onInputPhase = [&] { runner.OnInputPhase(); };
  for (int i = 0; i < 10000 && !app::QuitRequested(); ++i) world.Step(1.0f / 60.0f);
  world.SendApplicationQuit();
  app::ClearQuitRequest();
  Layers::Reset();
  return lines;
}

TEST(BootTest, MoneySavedInOneRunIsThereInTheNext) {
  test::TempDataDir dir;
  auto first = Play("money 1500\nsave\nquit\n");
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0], "money 1500");
  auto second = Play("money\nquit\n");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], "money 1500");
}

TEST(BootTest, ANewGameStartsWithTheDefaultRecord) {
  test::TempDataDir dir;
  auto lines = Play("money\ntime\nquit\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "money 50000");
  EXPECT_EQ(lines[1], "time 09:00 day");
}

}  // namespace
}  // namespace nk
