// The game's icon, drawn from flat shapes like the rest of its art: a monitor on a desk with a
// cup of coffee beside it, on a rounded square.
#pragma once
#include <cstdint>
#include <vector>

namespace nk::icon {

// size × size pixels, RGBA with straight alpha, rows top first; the corners are transparent.
std::vector<std::uint8_t> Paint(int size);

}  // namespace nk::icon
