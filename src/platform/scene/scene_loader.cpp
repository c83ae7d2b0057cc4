// Scene files loaded in one go.
#include "platform/scene/scene_loader.h"

#include <string>

#include "platform/core/world.h"
#include "platform/scene/scene_build.h"

namespace nk::SceneLoader {

namespace {
LoadResult Build(World& world, const scenedata::ParsedJson& parsed, std::string_view fileName, Scene* scene) {
  scenedata::SceneBuild build(world, std::string(fileName), scene ? scene : world.ActiveScene());
  build.Start(parsed);
  if (build.Check()) build.Commit();
  return build.result();
}
}  // namespace

LoadResult LoadText(World& world, std::string_view text, std::string_view fileName, Scene* scene) {
  return Build(world, scenedata::ParseJson(text), fileName, scene);
}

LoadResult LoadFile(World& world, const std::filesystem::path& file, std::string_view fileName, Scene* scene) {
  std::string name = fileName.empty() ? file.string() : std::string(fileName);
  std::string text, error;
  if (!scenedata::ReadTextFile(file, text, error)) {
    LoadResult r;
    r.errors.push_back({name, "", error});
    return r;
  }
  return Build(world, scenedata::ParseJson(text), name, scene);
}

}  // namespace nk::SceneLoader
