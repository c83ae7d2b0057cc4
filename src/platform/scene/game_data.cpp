// Loading the data folder at start-up.
#include "platform/scene/game_data.h"

#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/layer_file.h"
#include "platform/scene/scene_manager.h"

namespace nk::GameData {

LoadResult LoadAll(World& world, const std::filesystem::path& dataRoot) {
  LoadResult r;
  // Layers and tags first: templates and assets are checked against them.
  std::filesystem::path layers = dataRoot / "layers.json";
  std::error_code ec;
  if (std::filesystem::is_regular_file(layers, ec)) r.Append(LayerFile::Load(layers, "layers.json"));
  else r.errors.push_back({"layers.json", "", "missing from " + dataRoot.string()});
  ContentLoader content(world);
  content.AddDataFolder(dataRoot);
  r.Append(content.Load());
  world.Service<SceneManager>().SetDataRoot(dataRoot);
  for (const auto& e : r.errors) Log::Error("scene", e.Text());
  return r;
}

}  // namespace nk::GameData
