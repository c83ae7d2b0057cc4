// MainMenuBomberSpawner: the main menu's show — a bomber every `spawnDelay` seconds from a
// street point to the bomb spot, for the demo guard to beat, for as long as the menu is open.
#pragma once
#include "core/scene_instance.h"
#include "platform/core/routine.h"

namespace nk {

class CustomerNPCSpawner;
class SatpamScript;

class MainMenuBomberSpawner : public SceneInstance<MainMenuBomberSpawner> {
  NK_COMPONENT(MainMenuBomberSpawner)
 public:
  static void Reflect(TypeBuilder<MainMenuBomberSpawner>& t);

  Ref<CustomerNPCSpawner> spawner;
  float spawnDelay = 8;
  Ref<Transform> target;
  Ref<SatpamScript> satpam;

  void Start() override;

 private:
  Routine SpawnLoop();
};

}  // namespace nk
