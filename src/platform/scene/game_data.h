// Start-up loading of the shipped data folder: layers.json, then every template and asset
// (checked together), and the scene folder for the SceneManager. Errors are logged and returned.
#pragma once
#include <filesystem>

#include "platform/scene/load_result.h"

namespace nk {

class World;

namespace GameData {
LoadResult LoadAll(World& world, const std::filesystem::path& dataRoot);
}  // namespace GameData

}  // namespace nk
