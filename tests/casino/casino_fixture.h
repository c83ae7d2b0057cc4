// The shipped test café with its casino window, the police behind it, the sounds played, and a
// restart on the same data folder.
#pragma once
#include <string>

#include "casino/casino_manager.h"
#include "casino/ui_casino_item.h"
#include "persistence/save_load_data_manager.h"
#include "platform/audio/audio_system.h"
#include "platform/core/random.h"
#include "police/police_system_manager.h"
#include "support/cafe_world.h"

namespace nk::test {

class CasinoTest : public CafeWorldTest {
 protected:
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(Restart()); }
  // A fresh world on the same data folder, as a restart of the game.
  void Restart() {
    if (gm) {
      world.reset();
      Layers::Reset();
      world = std::make_unique<World>();
    }
    ASSERT_NO_FATAL_FAILURE(BootCafe(20240607));
    casino = CasinoManager::Instance();
    ASSERT_NE(casino, nullptr);
    police = gm->policeManager.Get();
    ASSERT_NE(police, nullptr);
    save = SaveLoadDataManager::Instance();
    ASSERT_NE(save, nullptr);
  }
  int Plays(const char* clip) { return world->Service<AudioSystem>().CountPlays(clip); }
  void ClearSounds() { world->Service<AudioSystem>().ClearLog(); }
  // Opens a machine's tier and plays until the cards wait for the pick (or the play ended).
  void Play(CasinoType machine, bool high) {
    casino->ShowCasinoWindow(static_cast<int>(machine));
    casino->ChooseCasinoTier(high);
    casino->PlayCasino();
    world->RunUntil(600, [&] { return casino->IsWaitingForPick() || !casino->IsPlaying(); });
  }
  // After a pick: the cards come face up again and the play ends.
  void FinishPick() { world->RunUntil(300, [&] { return !casino->IsPlaying(); }); }

  CasinoManager* casino = nullptr;
  PoliceSystemManager* police = nullptr;
  SaveLoadDataManager* save = nullptr;
};

}  // namespace nk::test
