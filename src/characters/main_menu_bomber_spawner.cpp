// MainMenuBomberSpawner: waits, sends a bomber, and starts over.
#include "characters/main_menu_bomber_spawner.h"

#include "characters/customer_npc_spawner.h"
#include "characters/satpam_script.h"
#include "platform/core/log.h"

namespace nk {

void MainMenuBomberSpawner::Reflect(TypeBuilder<MainMenuBomberSpawner>& t) {
  t.Field("spawner", &MainMenuBomberSpawner::spawner);
  t.Field("spawnDelay", &MainMenuBomberSpawner::spawnDelay);
  t.Field("target", &MainMenuBomberSpawner::target);
  t.Field("satpam", &MainMenuBomberSpawner::satpam);
}
NK_REGISTER_COMPONENT(MainMenuBomberSpawner)

void MainMenuBomberSpawner::Start() {
  if (!spawner || !target) Log::Warning("characters", "the main menu's bomber show has no spawner or no bomb spot");
  StartCoroutine(SpawnLoop());
}

Routine MainMenuBomberSpawner::SpawnLoop() {
  while (true) {
    co_await WaitSeconds(spawnDelay > 0 ? spawnDelay : 1);
    if (CustomerNPCSpawner* s = spawner.Get(); s && target) s->SpawnBomber(target.Get());
  }
}

}  // namespace nk
