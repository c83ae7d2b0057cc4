// Loading whole scenes by name from <data>/scenes/<Name>.json: at once, or spread over frames
// with progress and activation held back until the game allows it. A new scene is built inactive
// in a scene that is not live yet; when it activates, the previous scenes are unloaded (the
// persistent scene stays) and then the new one wakes in one step. Everything runs on the main
// thread; only the JSON text may be parsed on a worker.
#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/event.h"
#include "platform/core/world.h"
#include "platform/scene/load_result.h"

namespace nk {

// A running background load (the game polls it each frame).
class SceneLoadOperation {
 public:
  const std::string& sceneName() const { return name_; }
  // 0 to 1; 1 once the scene is built and checked.
  float progress() const { return progress_; }
  // Built and checked, waiting for allowSceneActivation.
  bool isReady() const { return ready_; }
  // Activated, or failed.
  bool isDone() const { return done_; }
  bool failed() const { return failed_; }
  // The new scene once it is active.
  Scene* scene() const { return scene_; }
  const LoadResult& result() const { return result_; }
  // While false, a finished load waits instead of activating.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::string name_;
  float progress_ = 0;
  bool ready_ = false, done_ = false, failed_ = false;
  Scene* scene_ = nullptr;
  LoadResult result_;
};

class SceneManager : public WorldService {
 public:
  explicit SceneManager(World& world);
  ~SceneManager() override;
  // First in the input phase, so a scene that activates gets its Start in the same frame.
  int Order() const override { return -1000; }

  // Scenes are read from <root>/scenes.
  void SetDataRoot(std::filesystem::path root) { dataRoot_ = std::move(root); }
  const std::filesystem::path& dataRoot() const { return dataRoot_; }

  // Builds and checks the whole scene now; it replaces the loaded scenes at the start of the next
  // frame (never in the middle of a caller's callback, whose own object may be in the old scene).
  // On any error the current scenes stay, the errors are logged and null is returned.
  Scene* LoadScene(std::string_view name);
  // The same from text (tools and tests); `name` names the scene and, in messages, the file.
  Scene* LoadSceneFromText(std::string_view name, std::string_view text);
  // Builds `objectsPerFrame` objects a frame; null (logged) when the scene does not exist or a
  // load is already running.
  std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name);
  bool isLoading() const { return running_ != nullptr; }

  void SetObjectsPerFrame(int n) { objectsPerFrame_ = n < 1 ? 1 : n; }
  int objectsPerFrame() const { return objectsPerFrame_; }
  // Background loads read and parse their file on a worker thread (off by default, so
  // headless runs take the same frames every time).
  void SetParseOnWorker(bool on) { parseOnWorker_ = on; }

  // Raised after a new scene is live and awake.
  Event<Scene*> onSceneLoaded;
  // Errors of the last load that finished (empty when it succeeded).
  const LoadResult& lastResult() const { return lastResult_; }

  void InputPhase(float unscaledDt) override;
  void OnWorldShutdown() override;

 private:
  struct Running;
  bool Refuse(std::string_view name);
  std::filesystem::path FileOf(std::string_view name, std::string& error) const;
  Scene* Begin(std::string_view name, std::shared_ptr<SceneLoadOperation> op);
  void Fail();
  void Activate();

  World& world_;
  std::filesystem::path dataRoot_;
  int objectsPerFrame_ = 200;
  bool parseOnWorker_ = false;
  std::unique_ptr<Running> running_;
  LoadResult lastResult_;
};

}  // namespace nk
