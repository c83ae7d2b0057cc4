// The headless game: fixed 1/60 s frames, console commands from a file or standard input.
#pragma once
#include <string>

namespace nk {

struct HeadlessOptions {
  unsigned long long seed = 1;
  bool hasSeed = false;
  std::string execFile;  // empty: standard input
  std::string scene;     // empty: the game's own start scene
  // The autoplay bot runs the café for `hours` in-game hours as fast as it can, then the
  // summary is printed; console commands come only from --exec then.
  bool autoplay = false;
  float hours = 24;
};

int RunHeadless(const HeadlessOptions& options);
// Parses the shared command line (netkafe --headless [--seed N] [--exec FILE] [--scene NAME]
// [--autoplay [--hours H]]) and runs.
int HeadlessMain(int argc, char** argv);

}  // namespace nk
