// data/layers.json: the layer names and numbers, the tags, and which layers' bodies ignore each
// other. The file is checked whole before anything changes; then it replaces the layer table
// (platform/core/layers.h) at start-up.
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/scene/load_result.h"

namespace nk::LayerFile {

LoadResult Load(const std::filesystem::path& file, std::string_view fileName = "layers.json");
LoadResult LoadText(std::string_view text, std::string_view fileName);

}  // namespace nk::LayerFile
