// Console commands of the menus: `menu` (the scene, the panels that are open and the pad's
// focus) and
// `scene NAME` (a scene change through the menus' scene changer).
#include <filesystem>
#include <string>

#include "console/game_boot.h"
#include "core/game_manager.h"
#include "platform/console/console.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene/scene_manager.h"
#include "platform/ui/event_system.h"
#include "ui/main_menu_script.h"
#include "ui/pause_menu_script.h"
#include "ui/scene_changer.h"
#include "ui/settings_pages.h"
#include "ui/settings_script.h"

namespace nk {
namespace {

bool PanelShown(const Component* c) { return c && c->gameObject()->activeInHierarchy(); }

void MenuCommand(Console& c, const Console::Args& a) {
  if (!a.empty()) return c.Error("usage: menu");
  World& w = c.world();
  Scene* scene = w.ActiveScene();
  std::string panels;
  auto add = [&](const char* name) { panels += (panels.empty() ? "" : "+") + std::string(name); };
  for (PauseMenuScript* p : w.FindObjectsOfType<PauseMenuScript>())
    if (PanelShown(p)) add("pause");
  for (MainMenuScript* m : w.FindObjectsOfType<MainMenuScript>())
    if (m->IsConfirmationOpen()) add("delete");
  std::string page;
  for (SettingsScript* s : w.FindObjectsOfType<SettingsScript>()) {
    if (!PanelShown(s)) continue;
    add("settings");
    if (auto* pages = s->GetComponent<SettingsPages>(); pages && pages->current() < static_cast<int>(pages->pages.size()))
      if (GameObject* p = pages->pages[static_cast<size_t>(pages->current())].Get()) page = p->name();
  }
  std::string line = "menu scene=" + (scene ? scene->name() : std::string("none")) +
                     " panels=" + (panels.empty() ? std::string("none") : panels);
  if (!page.empty()) line += " page=" + page;
  // Where the pad's focus is, while its frame shows.
  if (EventSystem* events = w.FindService<EventSystem>(); events && events->focusVisible())
    if (GameObject* sel = events->currentSelectedGameObject(); sel && sel->activeInHierarchy()) line += " focus=" + sel->Path();
  c.Print(line);
}

void SceneCommand(Console& c, const Console::Args& a) {
  if (a.size() != 1) return c.Error("usage: scene NAME");
  World& w = c.world();
  auto& scenes = w.Service<SceneManager>();
  std::error_code ec;
  const std::string& name = a[0];
  if (name.empty() || name.find_first_of("/\\.") != std::string::npos ||
      !std::filesystem::is_regular_file(scenes.dataRoot() / "scenes" / (name + ".json"), ec))
    return c.Error("no scene '" + name + "'");
  if (scenes.isLoading()) return c.Error("a scene is already loading");
  // Through the scene's own changer, as its menu would; a scene without one gets a changer of
  // its own for the change.
  SceneChanger* changer = w.FindObjectOfType<SceneChanger>();
  if (!changer) {
    GameObject* go = w.CreateGameObject("SceneChanger (console)");
    changer = go->AddComponent<SceneChanger>();
  }
  // Leaving a café keeps it, as the pause menu's way out does.
  if (GameManager* gm = GameManager::Instance()) gm->SaveAll();
  changer->ChangeScene(name);
  c.Print("scene " + name);
}

}  // namespace

void RegisterMenuCommands(Console& console) {
  console.Register("menu", "menu", MenuCommand);
  console.Register("scene", "scene NAME", SceneCommand);
}

}  // namespace nk
