// Boot sequence shared by the headless and desktop front ends: the data tables, the save
// manager's load (before any game scene exists, so a start never writes defaults over a save),
// then the start scene with its navmesh.
#include "console/game_boot.h"

#include <filesystem>

#include "autoplay/autoplay_operator.h"
#include "persistence/save_load_data_manager.h"
#include "platform/app/app_paths.h"
#include "platform/app/app_services.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/nav/navigation_world.h"
#include "platform/scene/game_data.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/event_system.h"

namespace nk {

std::string PlayersStartScene() {
  std::error_code ec;
  return std::filesystem::exists(app::GameDataPath() / "scenes" / "Warnet.json", ec) ? "Warnet" : "Cafe";
}

std::string DefaultStartScene() {
  std::error_code ec;
  return std::filesystem::exists(app::GameDataPath() / "scenes" / (std::string(MAIN_MENU_SCENE) + ".json"), ec)
             ? MAIN_MENU_SCENE
             : PlayersStartScene();
}

bool BootGame(World& world, const BootOptions& options) {
  std::filesystem::path data = options.dataRoot.empty() ? app::GameDataPath() : options.dataRoot;
  LoadResult content = GameData::LoadAll(world, data);
  if (!content.ok()) {
    Log::Error("boot", "the game data under " + data.string() + " did not load");
    return false;
  }
  world.Service<EventSystem>();
  auto& scenes = world.Service<SceneManager>();
  scenes.SetDataRoot(data);
  auto& nav = world.Service<NavigationWorld>();
  scenes.onSceneLoaded.Add([&nav](Scene*) { nav.Build(); });
  if (options.autoplay) {
    // After the navmesh: the bot plans its floor from it.
    bool summary = options.autoplaySummaryOnQuit;
    scenes.onSceneLoaded.Add([&world, summary](Scene*) {
      if (AutoplayOperator* bot = AutoplayOperator::Install(world)) bot->printSummaryOnQuit = summary;
    });
  }

  // The bot plays a new game in a folder of its own, emptied at each start: a run is repeatable
  // and the player's save is neither spent nor overwritten.
  app::SetPersistentDataOverride({});
  if (options.autoplay) {
    std::filesystem::path scratch = app::PersistentDataPath() / "autoplay";
    std::error_code ec;
    std::filesystem::remove_all(scratch, ec);
    std::filesystem::create_directories(scratch, ec);
    app::SetPersistentDataOverride(scratch);
    Log::Info("boot", "the autoplay bot saves under " + scratch.string());
  }

  SaveLoadDataManager* save = SaveLoadDataManager::Instance();
  if (save) save->Load();

  std::error_code ec;
  if (!std::filesystem::exists(data / "scenes" / (options.scene + ".json"), ec)) {
    Log::Warning("boot", "no scene '" + options.scene + "' in " + (data / "scenes").string() + "; starting empty");
    return true;
  }
  if (!scenes.LoadScene(options.scene)) {
    Log::Error("boot", "scene '" + options.scene + "' did not load");
    return false;
  }
  return true;
}

}  // namespace nk
