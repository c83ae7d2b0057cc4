// The size of the window in pixels, per world: the desktop app sets it from its window, headless
// runs and tests set whatever they like (1280 x 720 to begin with).
#pragma once

namespace nk {

class Screen {
 public:
  static constexpr int DEFAULT_WIDTH = 1280;
  static constexpr int DEFAULT_HEIGHT = 720;
  static int width();
  static int height();
  // Sizes below one pixel are taken as one.
  static void SetResolution(int width, int height);
};

}  // namespace nk
