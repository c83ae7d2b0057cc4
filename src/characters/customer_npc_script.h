// CustomerNPCScript: a customer called by one computer set — walks in, sits, proposes a
// package, plays, then pays or runs away (and can be punched to pay after all).
#pragma once
#include <vector>

#include "characters/special_npc_parent_script.h"

namespace nk {

class CustomerReactionCanvasScript;
class ParticleSystem;
class AudioClip;
class AudioSource;

class CustomerNPCScript : public SpecialNPCParentScript {
  NK_COMPONENT(CustomerNPCScript)
 public:
  static void Reflect(TypeBuilder<CustomerNPCScript>& t);

  float percentageChanceKabur = 25;
  Ref<CustomerReactionCanvasScript> reactionCanvas;
  Ref<GameObject> particleEffectMarah;
  std::vector<Ref<ParticleSystem>> marahParticles;
  bool isAngry = false;
  bool isPunched = false;
  float billingDur = 0;
  float bonus = 0;
  bool isSultan = false;
  bool isBocahSMP = false;
  std::vector<Ref<AudioClip>> sitSounds;
  Ref<AudioSource> sfx;

  void Exit() override;
  void Kabur() override;
  // Runs away at the end of a billing; a punch before the exit still makes it pay.
  void Kabur(float billing, float bonus);
  void DitonjokPasKabur();
  void SetAngry(bool isAngry);
  void SetReactionBayar(float jumlah);
  void PlaySFX();
  bool IsAngry() const { return isAngry; }
  void SetIsAngry(bool v) { isAngry = v; }
  // Ran away at the end of a billing and has not been made to pay yet.
  bool CanBePunchedToPay() const { return _payableRunaway && !isPunched; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SitDown(Transform* seat);
  void HideReactionLater();

  // Only a runaway at the end of a billing may be punched into paying; one sent off by a
  // fight, a ghost or a teacher may not.
  bool _payableRunaway = false;
};

}  // namespace nk
