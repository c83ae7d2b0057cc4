// Fixture for the threats' tests: the people's café of PeopleTest with the night visitors'
// manager, a bomb spot, the ghost's and the sprite's spots, the guard from his template at his
// post, and his detector across the way in from the street.
#pragma once
#include <string>

#include "characters/bomber_npc_script.h"
#include "characters/hantu_npc_script.h"
#include "characters/health_controller.h"
#include "characters/npc_manager.h"
#include "characters/npc_tuyul_script.h"
#include "characters/satpam_area_detector_script.h"
#include "characters/satpam_script.h"
#include "people_fixture.h"
#include "platform/audio/audio_system.h"

namespace nk::test {

class ThreatsTest : public PeopleTest {
 protected:
  ThreatsTest();

  // The guard, hired and paid `pay` seconds when `hired`.
  SatpamScript* MakeGuard(bool hired, float pay);
  // A bomber from the street to `spot` (the bomb spot when null).
  BomberNPCScript* SendBomber(Transform* spot = nullptr);
  // A copy of a template standing at `at`, facing the street, doing nothing of its own.
  GameObject* Place(const char* templ, const Vector3& at);
  int Plays(const std::string& clip) const { return world->Service<AudioSystem>().CountPlays(clip); }
  // Copies of a template alive in the scene (effects are named after their templates).
  int Count(const std::string& name) const;

  NPCManager* night = nullptr;
  Transform* bombSpot = nullptr;
  Transform* post = nullptr;
  Transform* hauntSpot = nullptr;
  Transform* till = nullptr;
  SatpamAreaDetectorScript* detector = nullptr;
};

}  // namespace nk::test
