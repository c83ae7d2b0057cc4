// The headless game: fixed 1/60 s frames, console commands from a file or standard input.
#pragma once
#include <string>

namespace nk {

struct HeadlessOptions {
  unsigned long long seed = 1;
  bool hasSeed = false;
  std::string execFile;  // empty: standard input
};

int RunHeadless(const HeadlessOptions& options);
// Parses the shared command line (netkafe --headless [--seed N] [--exec FILE]) and runs.
int HeadlessMain(int argc, char** argv);

}  // namespace nk
