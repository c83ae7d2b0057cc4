// The headless game's road: boot from the shipped data, run a console script, start again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/game_script.h"
#include "support/test_world.h"

namespace nk {
namespace {

TEST(BootTest, MoneySavedInOneRunIsThereInTheNext) {
  test::TempDataDir dir;
  auto first = test::RunGameScriptText("money 1500\nsave\nquit\n");
  ASSERT_GE(first.size(), 2u);
  EXPECT_EQ(first[0], "money 1500");
  auto second = test::RunGameScriptText("money\nquit\n");
  ASSERT_EQ(second.size(), 1u);
  EXPECT_EQ(second[0], "money 1500");
}

TEST(BootTest, ANewGameStartsWithTheDefaultRecord) {
  test::TempDataDir dir;
  auto lines = test::RunGameScriptText("money\ntime\nquit\n");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "money 75000");
  EXPECT_EQ(lines[1], "time 09:00 day");
}

}  // namespace
}  // namespace nk
