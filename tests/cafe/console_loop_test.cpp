// The loop from a console script, as `netkafe --headless --exec tests/data/scripts/cafe_loop.txt`
// runs it: the lines a player would read on the operator's screen and in the money.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/game_script.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

TEST(ConsoleLoopTest, OneVisitFromTheScript) {
  TempDataDir dir;
  auto lines = RunGameScript(std::string(NK_TEST_DATA_DIR) + "/scripts/cafe_loop.txt");
  SCOPED_TRACE(JoinedLines(lines));
  std::smatch m;
  size_t at = FindLine(lines, 0, "money 75000", m);
  ASSERT_LT(at, lines.size());
  for (const char* part : {"Table", "Chair", "Monitor", "Keyboard", "Tower", "Mouse"}) {
    at = FindLine(lines, at, std::string("spawned ") + part, m);
    ASSERT_LT(at, lines.size()) << part;
  }
  at = FindLine(lines, at, "pc 1 state=Standby bonus=0 customer=none angry=0", m);
  ASSERT_LT(at, lines.size()) << "the six parts made PC 1";
  at = FindLine(lines, at, "pc 1 state=WaitBilling bonus=2880 customer=(ordinary|sultan|smp) angry=0", m);
  ASSERT_LT(at, lines.size()) << "a customer sat down and proposed";
  at = FindLine(lines, at, "screen shown money=Lp75\\.000 open", m);
  ASSERT_LT(at, lines.size());
  at = FindLine(lines, at, "entry PC #1 offer \"Paket ([0-9.]+) jam\" Lp([0-9.]+)", m);
  ASSERT_LT(at, lines.size()) << "the operator sees the proposal";
  // Seed 11: an ordinary customer takes the one-hour package of a first-tier set by day.
  EXPECT_EQ(m[1].str(), "1");
  EXPECT_FLOAT_EQ(DottedNumber(m[2].str()), 700);
  at = FindLine(lines, at, "accepted pc 1 state=InUse", m);
  ASSERT_LT(at, lines.size());
  at = FindLine(lines, at, "entry PC #1 time [0-9]{2}:[0-9]{2}", m);
  ASSERT_LT(at, lines.size()) << "the time runs down on the entry";
  at = FindLine(lines, at, "money ([0-9]+)", m);
  ASSERT_LT(at, lines.size());
  // A child comes to watch and makes him angry, so he pays three quarters: Lp525.
  EXPECT_FLOAT_EQ(std::stof(m[1].str()) - 75000, 525);
  EXPECT_LT(FindLine(lines, at, "pc 1 state=[A-Za-z]+ bonus=[0-9.]+ customer=[a-z]+ angry=[01]", m), lines.size());
  for (const auto& l : lines) EXPECT_EQ(l.rfind("error:", 0), std::string::npos) << l;
}

}  // namespace
}  // namespace nk::test
