// The catalogue's data rules, checked over a loaded data folder: what the shop, the placer and
// the save file each take for granted about build items, shop records, tabs, icons and texts.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/world.h"

namespace nk::test {

// Loads the data folder at `root` into `world` and lists every broken rule, one line each
// naming the record; empty when the catalogue is sound.
std::vector<std::string> CheckCatalogue(World& world, const std::filesystem::path& root);

}  // namespace nk::test
