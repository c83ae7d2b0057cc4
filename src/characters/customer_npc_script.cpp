// CustomerNPCScript: the walk to the seat, the proposal, leaving or running off, the punch that
// makes a runaway pay, anger and the payment reaction.
#include "characters/customer_npc_script.h"

#include "characters/character_pose.h"
#include "characters/customer_reaction_canvas_script.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"

namespace nk {

void CustomerNPCScript::Reflect(TypeBuilder<CustomerNPCScript>& t) {
  ReflectParent(t);
  t.Default("percentageChanceKabur", &CustomerNPCScript::percentageChanceKabur);
  t.Field("reactionCanvas", &CustomerNPCScript::reactionCanvas);
  t.Field("particleEffectMarah", &CustomerNPCScript::particleEffectMarah);
  t.Default("isAngry", &CustomerNPCScript::isAngry);
  t.Default("isSultan", &CustomerNPCScript::isSultan);
  t.Default("isBocahSMP", &CustomerNPCScript::isBocahSMP);
  t.Default("sitSounds", &CustomerNPCScript::sitSounds);
  t.Default("isPunched", &CustomerNPCScript::isPunched);
  t.Default("billingDur", &CustomerNPCScript::billingDur);
  t.Default("bonus", &CustomerNPCScript::bonus);
  t.Property("IsAngry", &CustomerNPCScript::IsAngry, &CustomerNPCScript::SetIsAngry);
  t.Method("DitonjokPasKabur", &CustomerNPCScript::DitonjokPasKabur);
  t.Method("SetAngry", &CustomerNPCScript::SetAngry);
  t.Method("SetReactionBayar", &CustomerNPCScript::SetReactionBayar);
  t.Method("PlaySFX", &CustomerNPCScript::PlaySFX);
}
NK_REGISTER_COMPONENT(CustomerNPCScript)

// Everything the set may touch is fetched at creation, before the first frame: a set can send
// its customer away in the very frame after calling it.
void CustomerNPCScript::Awake() {
  FetchParts();
  sfx = GetComponent<AudioSource>();
  state = CustomerState::WalkToPC;
  RandomAvoidancePriority();
  if (reactionCanvas) reactionCanvas->gameObject()->SetActive(false);
  if (particleEffectMarah) {
    marahParticles.clear();
    for (ParticleSystem* p : particleEffectMarah->GetComponentsInChildren<ParticleSystem>(true))
      marahParticles.emplace_back(p);
    SetAngry(false);
  }
}

void CustomerNPCScript::Start() { kaburMoveSpeed = Reduced(kaburMoveSpeed); }

void CustomerNPCScript::Update() {
  UpdateMovingParameter();
  switch (state) {
    case CustomerState::Exit:
      return WalkOut();
    case CustomerState::WalkToPC: {
      // Its set is gone with nobody left to send it away.
      if (!pc) return Exit();
      Transform* seat = target.Get();
      if (!seat) return;  // the seat was lost: it waits for its set to send it away
      HeadFor(seat, "its seat");
      if (Reached(seat)) SitDown(seat);
      return;
    }
    case CustomerState::OnPC:
      if (!pc) Exit();
      return;
    case CustomerState::Berantem:
      return;
  }
}

void CustomerNPCScript::SitDown(Transform* seat) {
  if (coll) coll->SetEnabled(false);
  if (nmAgent) nmAgent->SetEnabled(false);
  transform()->SetPositionAndRotation(seat->position(), seat->rotation());
  state = CustomerState::OnPC;
  if (anim) anim->SetBool("Sit", true);
  PlaySFX();
  GameManager* gm = GameManager::Instance();
  if (!gm || gm->Billings().empty()) {
    Log::Warning("characters", gameObject()->name() + " sat down, but there is no billing package to ask for");
    return;
  }
  const auto& billings = gm->Billings();
  const Billing& package = billings[Random::Stream("customers").Range(0, static_cast<int>(billings.size()))];
  pc->CallBilling(package.BillingDuration);
}

void CustomerNPCScript::OnDestroy() {
  // Removed some other way than at the exit: its place in the limits is free all the same.
  ReleaseSpawnSlot();
  if (World* w = gameObject()->world()) w->tweens().Cancel(gameObject());
}

void CustomerNPCScript::HideReactionLater() {
  if (!reactionCanvas) return;
  GameObject* canvas = reactionCanvas->gameObject();
  if (!canvas->activeSelf()) return;
  Ref<GameObject> c(canvas);
  gameObject()->world()->tweens().DelayedCall(canvas, reactionCanvas->activeDuration, [c] {
    if (c) c->SetActive(false);
  });
}

void CustomerNPCScript::Exit() {
  SpecialNPCParentScript::Exit();
  if (anim) anim->SetBool("Sit", false);
  HideReactionLater();
}

void CustomerNPCScript::Kabur() {
  SpecialNPCParentScript::Kabur();
  _payableRunaway = false;
  if (anim) anim->SetBool("Sit", false);
  HideReactionLater();
}

void CustomerNPCScript::Kabur(float billing, float b) {
  Kabur();
  billingDur = billing;
  bonus = b;
  _payableRunaway = true;
  const int layer = Layers::NameToLayer("InteractableNPC");
  if (layer >= 0) gameObject()->SetLayer(layer);
  else Log::Warning("characters", "no layer InteractableNPC: a runaway cannot be punched");
  gameObject()->SetTag("CustomerKabur");
}

void CustomerNPCScript::DitonjokPasKabur() {
  if (!CanBePunchedToPay()) return;
  isPunched = true;
  if (auto* pose = GetComponent<CharacterPose>()) pose->Hit();  // the blow shows
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const float amount = gm->PayBilling(billingDur, bonus, isAngry, false);
  SetReactionBayar(amount);
  if (reactionCanvas) gameObject()->world()->tweens().Cancel(reactionCanvas->gameObject());
  HideReactionLater();
}

void CustomerNPCScript::SetAngry(bool value) {
  isAngry = value;
  if (!particleEffectMarah) return;
  for (const Ref<ParticleSystem>& p : marahParticles) {
    if (!p) continue;
    if (value) {
      p->gameObject()->SetActive(true);
      // Switching on an object that is already on starts nothing: play it outright.
      p->Play(false);
    } else {
      p->Stop(false);
    }
  }
}

void CustomerNPCScript::SetReactionBayar(float jumlah) {
  if (!reactionCanvas) return;
  reactionCanvas->gameObject()->SetActive(true);
  reactionCanvas->SetBayar(jumlah);
}

void CustomerNPCScript::PlaySFX() {
  if (sitSounds.empty() || !sfx) return;
  const Ref<AudioClip>& clip = sitSounds[Random::Stream("customers").Range(0, static_cast<int>(sitSounds.size()))];
  sfx->clip = clip;
  sfx->Play();
}

}  // namespace nk
