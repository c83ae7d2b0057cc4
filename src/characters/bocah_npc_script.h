// BocahNPCScript: a child who comes by day to watch a playing customer, or in pairs to fight.
// For now only what the computer sets, the spawner and the punch need: walking to its point,
// watching, fighting, walking or running off through its spawn point, and being hit (the
// first hit counts for quest "Emak1"). The mother comes with her own part of the game.
#pragma once
#include <vector>

#include "characters/special_npc_parent_script.h"

namespace nk {

class AudioClip;
class AudioSource;

class BocahNPCScript : public SpecialNPCParentScript {
  NK_COMPONENT(BocahNPCScript)
 public:
  static void Reflect(TypeBuilder<BocahNPCScript>& t);

  std::vector<Ref<AudioClip>> hitSounds;
  Ref<AudioSource> sfx;
  bool udhDipukul = false;

  void Exit() override;
  void Kabur() override;
  // Starts fighting the other child.
  void Berantem(Transform* other);
  // Hit by the player: runs off, or ends the fight it is in.
  void BocahDipukulKabur();
  void PlaySFX();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Arrive(Transform* point);
  // Clears the watching and fighting poses.
  void StopWatching();
  // Off the mother's list (hit, or gone).
  void ForgetByMother();
};

}  // namespace nk
