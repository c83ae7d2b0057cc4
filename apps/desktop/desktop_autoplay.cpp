// The window's demo mode: the autoplay bot plays the café in front of the player.
#include <cstdio>

#include "console/game_boot.h"
#include "desktop_options.h"

namespace nk::desktop {

void ApplyAutoplay(const DesktopOptions& options, BootOptions& boot) {
  if (!options.autoplay) return;
  boot.autoplay = true;
  boot.autoplaySummaryOnQuit = true;
  std::fputs("netkafe: the autoplay bot is playing; its summary follows when the window closes\n", stdout);
}

}  // namespace nk::desktop
