// SceneChanger: loads another scene by name, at once or in the background with its progress on
// the loading screen. One sits on each menu; its scene is scene data.
#pragma once
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/persistent_call.h"
#include "platform/core/routine.h"

namespace nk {

class SceneLoadOperation;

class SceneChanger : public Component {
  NK_COMPONENT(SceneChanger)
 public:
  // Scene data.
  std::string _sceneName;
  bool _loadAsync = false;
  UnityEvent onStartChangingScene;
  SceneEvent<float> onAsyncProgress;

  // An empty name loads _sceneName. Refused, with a warning, while a background load runs.
  void ChangeScene(std::string sceneName);
  // The running background load, or null.
  SceneLoadOperation* LoadingOperation() const { return _loadSceneAsyncOp.get(); }
  bool IsLoading() const;

  void OnDisable() override;
  static void Reflect(TypeBuilder<SceneChanger>& t);

 private:
  void ChangeToConfigured() { ChangeScene({}); }
  Routine LoadSceneAsync(std::string sceneName);
  std::shared_ptr<SceneLoadOperation> _loadSceneAsyncOp;
};

}  // namespace nk
