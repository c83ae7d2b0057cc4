// Running a console script against a freshly booted game, as `netkafe --headless --exec FILE`
// does, and reading what it printed.
#pragma once

#include <regex>
#include <string>
#include <vector>

namespace nk::test {

// Boots the game in a fresh world, runs the script to its `quit` (or ten minutes of play) and
// returns every line the console printed.
std::vector<std::string> RunGameScript(const std::string& path);
// The same for a script given as its text.
std::vector<std::string> RunGameScriptText(const std::string& script);

// The first line at or after `from` matching `pattern` whole, with its groups in `m`;
// lines.size() when there is none.
size_t FindLine(const std::vector<std::string>& lines, size_t from, const std::string& pattern, std::smatch& m);

// The lines, each ended by a newline, for a failure's message.
std::string JoinedLines(const std::vector<std::string>& lines);
// A number as the game prints money, with a dot between the thousands ("69.000").
float DottedNumber(std::string text);

}  // namespace nk::test
