// Scene changes from the menus: at once, or built over frames behind the loading screen, which
// shows the progress and goes away when the new scene is live.
#include "ui/scene_changer.h"

#include <memory>

#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "ui/ui_utility_manager.h"

namespace nk {

void SceneChanger::Reflect(TypeBuilder<SceneChanger>& t) {
  t.Field("_sceneName", &SceneChanger::_sceneName);
  t.Field("_loadAsync", &SceneChanger::_loadAsync);
  t.Default("onStartChangingScene", &SceneChanger::onStartChangingScene);
  t.Default("onAsyncProgress", &SceneChanger::onAsyncProgress);
  t.Method("ChangeScene", &SceneChanger::ChangeToConfigured);
}

bool SceneChanger::IsLoading() const { return _loadSceneAsyncOp && !_loadSceneAsyncOp->isDone(); }

void SceneChanger::ChangeScene(std::string sceneName) {
  if (IsLoading()) {
    Log::Warning("SceneChanger", "There's already a scene load async");
    return;
  }
  if (sceneName.empty()) sceneName = _sceneName;
  onStartChangingScene.Invoke();
  auto& scenes = gameObject()->world()->Service<SceneManager>();
  // A changer whose menu has closed cannot watch a load over frames: it loads at once.
  if (!_loadAsync || !isActiveAndEnabled()) {
    scenes.LoadScene(sceneName);
    return;
  }
  StartCoroutine(LoadSceneAsync(std::move(sceneName)));
}

Routine SceneChanger::LoadSceneAsync(std::string sceneName) {
  World& world = *gameObject()->world();
  auto& scenes = world.Service<SceneManager>();
  // The routine keeps its own hold on the load it started.
  std::shared_ptr<SceneLoadOperation> op = scenes.LoadSceneAsync(sceneName);
  if (!op) co_return;  // logged by the scene manager
  _loadSceneAsyncOp = op;
  op->allowSceneActivation = false;
  UIUtilityManager* ui = UIUtilityManager::Instance();
  if (ui) {
    ui->StartLoaderScreen(-1);
    ui->SetLoaderProgress(0);
  }
  // This changer goes with the old scene; the loading screen, which stays, is put away once
  // the new scene is live (not before, or the old one would show for a frame).
  auto token = std::make_shared<ListenerToken>();
  *token = scenes.onSceneLoaded.Add([&scenes, token](Scene*) {
    if (UIUtilityManager* m = UIUtilityManager::Instance()) m->DoneLoaderScreen();
    scenes.onSceneLoaded.Remove(*token);
  });
  for (;;) {
    if (op->failed()) {
      scenes.onSceneLoaded.Remove(*token);
      if (UIUtilityManager* m = UIUtilityManager::Instance()) m->DoneLoaderScreen();
      _loadSceneAsyncOp.reset();
      co_return;
    }
    if (op->isReady()) {
      onAsyncProgress.Invoke(1);
      if (UIUtilityManager* m = UIUtilityManager::Instance()) m->SetLoaderProgress(1);
      op->allowSceneActivation = true;
      co_return;
    }
    onAsyncProgress.Invoke(op->progress());
    if (UIUtilityManager* m = UIUtilityManager::Instance()) m->SetLoaderProgress(op->progress());
    co_await NextFrame();
  }
}

void SceneChanger::OnDisable() {
  // Its menu closed while the scene loads: the routine stops with it, so the load goes on by
  // itself (the loading screen still goes when the scene is live).
  if (IsLoading()) _loadSceneAsyncOp->allowSceneActivation = true;
}

NK_REGISTER_COMPONENT(SceneChanger)

}  // namespace nk
