// Pixels for the render module's texture descriptions: the generators named in data ("solid",
// "checker", "stripes", "noise", "gradient", "bricks", "tiles", "wood", "wallpaper", "poster",
// "sign", "label", "dot") and their colours, parameters, caption and seed.
#pragma once
#include <string_view>
#include <vector>

#include "font_raster.h"

namespace nk {
class Texture;
}

namespace nk::desktop {

namespace TexturePainter {

// Sizes are kept within this on each side, whatever the data asks for.
constexpr int MAX_SIZE = 4096;

// The texture's pixels, rows top first. An unknown generator paints a magenta and black
// checker (so the mistake shows) and sets `known` false.
Image8 Paint(const Texture& t, bool* known = nullptr);
const std::vector<std::string_view>& Generators();

// A soft round dot (white, alpha falling to the edge), for particles.
Image8 SoftDot(int size);

}  // namespace TexturePainter
}  // namespace nk::desktop
