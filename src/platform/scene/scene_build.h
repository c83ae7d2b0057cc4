// One scene file being built, possibly over several frames: parse result in, objects built a
// few at a time into a target scene, then checked as a whole and either committed (the held
// roots take their own active flags) or dropped. Used by SceneLoader and SceneManager.
#pragma once
#include <memory>
#include <string>

#include "platform/scene/json_text.h"
#include "platform/scene/load_result.h"

namespace nk {
class Scene;
class World;
}  // namespace nk

namespace nk::scenedata {

class LoadContext;
class ObjectBuilder;

class SceneBuild {
 public:
  SceneBuild(World& world, std::string fileName, Scene* target);
  // Drops whatever was built and not committed.
  ~SceneBuild();
  SceneBuild(const SceneBuild&) = delete;
  SceneBuild& operator=(const SceneBuild&) = delete;

  // Takes the parsed document, or records its parse error.
  void Start(const ParsedJson& parsed);
  // Builds up to `budget` objects; true once every object is built.
  bool Step(int budget);
  // Once built: binds references and checks calls. On any error destroys what was built.
  bool Check();
  // Gives the held roots their own active flags (they wake now if their scene is live).
  void Commit();
  // Built share of the file, 0..1 (1 once checked).
  float progress() const;
  LoadResult result() const;

 private:
  std::unique_ptr<LoadContext> ctx_;
  std::unique_ptr<ObjectBuilder> builder_;
  std::shared_ptr<const Json> doc_;
  size_t file_ = 0;
  bool checked_ = false;
  bool committed_ = false;
};

}  // namespace nk::scenedata
