// BocahNPCScript: the walk to its point beside a customer, watching, fighting, being hit, and
// leaving through the spawn point it came from.
#include "characters/bocah_npc_script.h"

#include "characters/character_pose.h"
#include "characters/emak_script.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/random.h"
#include "platform/nav/nav_mesh_agent.h"
#include "quests/quest_manager.h"

namespace nk {

void BocahNPCScript::Reflect(TypeBuilder<BocahNPCScript>& t) {
  ReflectParent(t);
  t.Field("hitSounds", &BocahNPCScript::hitSounds);
  t.Default("udhDipukul", &BocahNPCScript::udhDipukul);
  t.Method("BocahDipukulKabur", &BocahNPCScript::BocahDipukulKabur);
  t.Method("Berantem", &BocahNPCScript::Berantem);
  t.Method("PlaySFX", &BocahNPCScript::PlaySFX);
}
NK_REGISTER_COMPONENT(BocahNPCScript)

void BocahNPCScript::Awake() {
  FetchParts();
  sfx = GetComponent<AudioSource>();
  state = CustomerState::WalkToPC;
  RandomAvoidancePriority();
}

void BocahNPCScript::Start() {
  if (nmAgent) nmAgent->speed = Reduced(nmAgent->speed);
  kaburMoveSpeed = Reduced(kaburMoveSpeed);
}

void BocahNPCScript::Update() {
  UpdateMovingParameter();
  switch (state) {
    case CustomerState::Exit:
      return WalkOut();
    case CustomerState::WalkToPC: {
      Transform* point = target.Get();
      // Its set (or its point beside it) is gone with nobody left to send it away.
      if (!pc || !point) return Exit();
      HeadFor(point, "its spot");
      if (Reached(point)) Arrive(point);
      return;
    }
    case CustomerState::OnPC:
    case CustomerState::Berantem:
      if (!pc) Exit();
      return;
  }
}

void BocahNPCScript::Arrive(Transform* point) {
  // The collider stays on, so it can be punched where it stands.
  if (nmAgent) nmAgent->SetEnabled(false);
  SetStandingStill(true);
  transform()->SetPositionAndRotation(point->position(), point->rotation());
  state = CustomerState::OnPC;
  if (anim) anim->SetBool("Nonton", true);
}

void BocahNPCScript::Berantem(Transform* other) {
  state = CustomerState::Berantem;
  if (other) {
    Vector3 d = other->position() - transform()->position();
    d.y = 0;
    if (glm::length(d) > 1e-4f) transform()->SetRotation(math::LookRotation(d));
  }
  if (anim) {
    anim->SetBool("Berantem", true);
    anim->SetInteger("StartBerantem", Random::Stream("customers").Range(0, 3));
  }
}

void BocahNPCScript::BocahDipukulKabur() {
  // Only the first blow on each child counts for the mother's quest; the mother drops it from
  // her list then.
  if (!udhDipukul) {
    ForgetByMother();
    if (QuestManager* q = QuestManager::Instance()) q->AddQuestProgress(std::string(QuestManager::QUEST_EMAK_1_ID), 1);
  }
  udhDipukul = true;
  if (auto* pose = GetComponent<CharacterPose>()) pose->Hit();  // the blow shows
  ComputerSetScript* set = pc.Get();
  if (state == CustomerState::Berantem && set) {
    // Both fighters run off and the café-wide fight is over.
    set->SelesaiBerantem();
  } else {
    if (set) set->RemoveBocahDitonjok(this);
    Kabur();
  }
  PlaySFX();
}

void BocahNPCScript::PlaySFX() {
  if (hitSounds.empty() || !sfx) return;
  const Ref<AudioClip>& clip = hitSounds[Random::Stream("customers").Range(0, static_cast<int>(hitSounds.size()))];
  if (clip) sfx->PlayOneShot(clip.Get());
}

void BocahNPCScript::Exit() {
  SpecialNPCParentScript::Exit();
  StopWatching();
}

void BocahNPCScript::Kabur() {
  SpecialNPCParentScript::Kabur();
  StopWatching();
}

void BocahNPCScript::StopWatching() {
  if (!anim) return;
  anim->SetBool("Nonton", false);
  anim->SetBool("Berantem", false);
}

void BocahNPCScript::OnDestroy() {
  ReleaseSpawnSlot();
  ForgetByMother();
}

void BocahNPCScript::ForgetByMother() {
  GameManager* gm = GameManager::Instance();
  if (EmakScript* mother = gm ? gm->emakScript.Get() : nullptr) mother->RemoveTarget(transform());
}

}  // namespace nk
