// Console commands say what really happened: a save that failed is an error, not "saved"; and
// every number they take is read whole, finite and in range, or refused with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/game_script.h"
#include "support/test_world.h"

namespace nk {
namespace {

// One scripted command and how its reply must begin. The cases of a list run in order in a single
// game, so a case can depend on what the ones before it did.
struct Expect {
  const char* line;    // the command
  // Being only a prefix, it can leave out the part of a message that varies, such as what follows
  // "cannot create ".
  const char* prints;  // what its one output line starts with
};

// The closing `quit` has no case of its own, so it must print nothing, or the line count in
// `Check` no longer matches.
std::string ScriptOf(const std::vector<Expect>& cases) {
  std::string script;
  for (const Expect& e : cases) script += std::string(e.line) + "\n";
  return script + "quit\n";
}

// The counts are compared first because lines and cases are paired by index: one extra or absent
// line would shift every later pair. A failed ASSERT leaves this function only, and the calling
// test goes on.
void Check(const std::vector<Expect>& cases, const std::vector<std::string>& lines) {
  ASSERT_EQ(lines.size(), cases.size()) << test::JoinedLines(lines);
  // Searching backwards from position 0 can match only at the very start, so 0 means the line
  // begins with the prefix.
  for (size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(lines[i].rfind(cases[i].prints, 0), 0u) << cases[i].line << "\n  printed: " << lines[i];
}

// The temporary file's name taken by a folder: every write of the save fails.
TEST(CommandOutcomeTest, CommandsThatSaveReportAFailedSaveAsAnError) {
  test::TempDataDir dir;
  const std::filesystem::path tmp = dir.path() / "saves" / "Zorvalek.savSn.tmp";
  std::filesystem::create_directories(tmp);
  // The last `money` shows that a failed save does not undo the change: the running game still has
  // 10.
  const std::vector<Expect> cases = {
      {"save", "error: not saved: cannot create "},
      {"money 10", "error: money 10, but not saved: cannot create "},
      {"lang en", "error: lang en, but not saved: cannot create "},
      {"money", "money 10"},
  };
  Check(cases, test::RunGameScriptText(ScriptOf(cases)));
  // Once the way is clear the same commands save.
  std::filesystem::remove_all(tmp);
  // A second run on the same data folder, now with nothing in the way of the temporary file.
  const std::vector<Expect> again = {{"money 20", "money 20"}, {"save", "saved "}};
  Check(again, test::RunGameScriptText(ScriptOf(again)));
  EXPECT_TRUE(std::filesystem::is_regular_file(dir.path() / "saves" / "Zorvalek.savSn"));
}

TEST(CommandOutcomeTest, NumbersAreReadWholeFiniteAndInRangeOrRefused) {
  test::TempDataDir dir;
  // The bare `money` and `time` after the refusals show that a refused value changes nothing: 1500
  // and 13:30 (13.5 hours) are still there. Some values sit just past a limit: 1e39 fits a double
  // but not a float, -1e309 overflows even a double, and 18446744073709551616 is 2^64, one more
  // than 64 unsigned bits hold.
  const std::vector<Expect> cases = {
      {"money 1500", "money 1500"},
      {"money -1e309", "error: VALUE must be a number from"},
      {"money inf", "error: VALUE must be a number from"},
      {"money nan", "error: VALUE must be a number from"},
      {"money 1e39", "error: VALUE must be a number from"},
      {"money 12abc", "error: VALUE must be a number from"},
      {"money 0x10", "error: VALUE must be a number from"},
      {"money", "money 1500"},
      {"time 13.5", "time 13:30 day"},
      {"time nan", "error: HOURS must be a number from 0 to below 24, not 'nan'"},
      {"time 24", "error: HOURS must be a number from 0 to below 24"},
      {"time -0.5", "error: HOURS must be a number from 0 to below 24"},
      {"time", "time 13:30 day"},
      {"spawn Nothing 1 nan 0", "error: Y must be a number from"},
      {"spawn Nothing 1 2 3 1e999", "error: YAW must be a number from"},
      {"player at 1 2 3abc", "error: Z must be a number from"},
      {"player at 1 2 3 inf 0", "error: YAW must be a number from"},
      {"player aim nan 0 0", "error: X must be a number from"},
      {"shop tab 3x", "error: TAB must be a whole number from 0 to 11, not '3x'"},
      {"shop tab 12", "error: TAB must be a whole number from 0 to 11"},
      {"accept 1x", "error: no pc 1x"},
      {"seed -1", "error: N must be a whole number from 0 to"},
      {"seed 18446744073709551616", "error: N must be a whole number from 0 to"},
      {"seed 7", "seed 7"},
      {"timescale inf", "error: X must be a number from 0 to 100"},
      {"timescale nan", "error: X must be a number from 0 to 100"},
      {"timescale 2", "timescale 2"},
      {"wait nan", "error: SECONDS must be a number from 0 to"},
      {"wait 1e12", "error: SECONDS must be a number from 0 to"},
  };
  Check(cases, test::RunGameScriptText(ScriptOf(cases)));
}

}  // namespace
}  // namespace nk
