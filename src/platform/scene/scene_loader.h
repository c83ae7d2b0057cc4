// Loading a scene file's objects at once into a scene: every object is built inactive, every
// reference bound and every persistent call checked, then the roots wake together. On any error
// nothing stays and the result lists every error of the file. (SceneManager loads whole scenes
// by name; this is the building block and what tests use for JSON snippets.)
#pragma once
#include <filesystem>
#include <string_view>

#include "platform/scene/load_result.h"

namespace nk {

class Scene;
class World;

namespace SceneLoader {
// `fileName` is how errors name the file. `scene` defaults to the world's active scene.
LoadResult LoadText(World& world, std::string_view text, std::string_view fileName, Scene* scene = nullptr);
// `fileName` defaults to the file's path.
LoadResult LoadFile(World& world, const std::filesystem::path& file, std::string_view fileName = {},
                    Scene* scene = nullptr);
}  // namespace SceneLoader

}  // namespace nk
