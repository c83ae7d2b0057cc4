// netkafe: the game. The window front end is not built yet, so it runs headless for now.
#include <cstdio>
#include <cstring>

#include "headless_app.h"

int main(int argc, char** argv) {
  bool headless = false;
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--headless") == 0) headless = true;
  if (!headless)
    std::fprintf(stderr, "netkafe: the desktop window is not built yet; starting the headless game.\n");
  return nk::HeadlessMain(argc, argv);
}
