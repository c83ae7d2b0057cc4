// BomberNPCScript: the walk to the bomb spot, the fuse, the blast and the death handling.
#include "characters/bomber_npc_script.h"

#include <string>

#include "characters/health_controller.h"
#include "characters/main_menu_bomber_spawner.h"
#include "characters/npc_motion.h"
#include "characters/satpam_script.h"
#include "characters/special_npc_parent_script.h"
#include "core/game_manager.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/particle_system.h"
#include "quests/quest_manager.h"

namespace nk {

// Drives a bomber from his walk to the bomb spot, through the burning fuse, to the blast or an
// earlier death. Each frame Update either heads for the target or, once the fuse is lit, counts a
// timer until it sets off the explosion. The blast pushes nearby bodies and then takes his health
// to zero, while death itself is handled by a listener that Start puts on the health controller.
// The flag diedOfExploding links the two, telling the death handling whether he fell to his own
// bomb.
void BomberNPCScript::Reflect(TypeBuilder<BomberNPCScript>& t) {
  t.Default("state", &BomberNPCScript::state);
  t.Default("audio", &BomberNPCScript::audio);
  t.Default("bomberTarget", &BomberNPCScript::bomberTarget);
  t.Field("timeToExplode", &BomberNPCScript::timeToExplode);
  t.Field("distToExplode", &BomberNPCScript::distToExplode);
  t.Field("explosionRadius", &BomberNPCScript::explosionRadius);
  t.Field("explosionForce", &BomberNPCScript::explosionForce);
  t.Field("explosionUpwardsForce", &BomberNPCScript::explosionUpwardsForce);
  t.Default("isExploding", &BomberNPCScript::isExploding);
  t.Field("fireEffect", &BomberNPCScript::fireEffect);
  t.Field("explosionEffect", &BomberNPCScript::explosionEffect);
  t.Default("bombModel", &BomberNPCScript::bombModel);
  t.Default("diedOfExploding", &BomberNPCScript::diedOfExploding);
  t.Default("OnExplode", &BomberNPCScript::OnExplode);
  t.Field("deadRagdollForce", &BomberNPCScript::deadRagdollForce);
  t.Default("timer", &BomberNPCScript::timer);
  t.Default("stuckWatchdog", &BomberNPCScript::stuckWatchdog);
  t.Method("Dead", &BomberNPCScript::Dead);
  t.Method("Explode", &BomberNPCScript::Explode);
  t.Method("SetTarget", &BomberNPCScript::SetTarget);
  t.ReadOnly("IsDead", &BomberNPCScript::IsDead);
}
NK_REGISTER_COMPONENT(BomberNPCScript)

// What the spawner and the guard reach right after the copy is made is fetched at creation.
void BomberNPCScript::Awake() {
  state = CustomerState::WalkToPC;
  nmAgent = GetComponent<NavMeshAgent>();
  if (nmAgent) nmAgent->avoidancePriority = Random::Stream("bombers").Range(0, 100);
  anim = GetComponent<Animator>();
  hc = GetComponent<HealthController>();
  // The fuse may hiss from the bomb itself.
  if (!audio) audio = GetComponent<AudioSource>();
  isExploding = false;
}

void BomberNPCScript::Start() {
  if (HealthController* h = hc.Get()) {
    // The listener holds a checked reference, so a death raised after this component is gone does
    // nothing.
    Ref<BomberNPCScript> self(this);
    h->OnDead.AddListener([self] {
      if (self) self->Dead();
    });
    h->deadRagdollForce = deadRagdollForce;
  }
  // The phone build slows the café's people; the main menu's show keeps his pace.
  if (GameManager::Instance() && nmAgent) nmAgent->speed = SpecialNPCParentScript::Reduced(nmAgent->speed);
}

bool BomberNPCScript::IsDead() const { return hc && hc->isDead; }

void BomberNPCScript::Update() {
  // This stops the fuse's countdown as well as the walk.
  if (IsDead() || state != CustomerState::WalkToPC) return;
  NavMeshAgent* agent = nmAgent.Get();
  Transform* spot = bomberTarget.Get();
  npc_motion::FeedMoving(anim.Get(), agent);
  // Once lit, the fuse no longer needs the target: losing or moving the spot changes nothing.
  // Counting begins on the Update after lighting, so with 5 seconds to burn and frames of 0.5 s
  // the tenth one explodes.
  if (isExploding) {
    timer += Time::deltaTime();
    if (timer >= timeToExplode) Explode();
    return;
  }
  if (!spot) return;
  npc_motion::HeadFor(agent, transform(), spot->position(), stuckWatchdog, "the bomb spot");
  // Height is ignored: a spot 0.3 across, 0.4 along and a metre up is 0.5 away, within the default
  // 0.6, and lights the fuse.
  if (math::HorizontalDistance(transform()->position(), spot->position()) <= distToExplode) LightFuse();
}

void BomberNPCScript::LightFuse() {
  if (nmAgent) nmAgent->SetEnabled(false);
  isExploding = true;
  if (anim && anim->HasParameter("Fuse")) anim->SetBool("Fuse", true);
  if (audio) audio->Play();
}

void BomberNPCScript::Explode() {
  // Explode can also be called directly, without Update's check, so a man already dead must be
  // turned away here too.
  if (IsDead()) return;
  OnExplode.Invoke();
  const Vector3 at = transform()->position();
  Physics::Explode(at, explosionForce, explosionRadius, explosionUpwardsForce);
  if (GameObject* blast = explosionEffect.Get()) gameObject()->world()->Instantiate(blast, at, blast->transform()->rotation());
  if (bombModel) bombModel->SetActive(false);
  // Set before the health drops, because Dead reads it: a death raised from within SetHealth would
  // otherwise count as a beating.
  diedOfExploding = true;
  if (hc) hc->SetHealth(0);
}

void BomberNPCScript::Dead() {
  if (nmAgent) nmAgent->SetEnabled(false);
  if (anim) anim->SetEnabled(false);
  if (fireEffect)
    for (ParticleSystem* p : fireEffect->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
  // The fuse is out with him.
  if (audio) audio->Stop();
  // Without a game manager he belongs to the menu's show, where his death earns no quest progress.
  if (GameManager* gm = GameManager::Instance()) {
    if (SatpamScript* guard = gm->satpamScript.Get()) guard->RemoveTarget(transform());
    // Beaten down, he adds 1 to the quest; killed by his own blast, he adds nothing.
    if (!diedOfExploding)
      if (QuestManager* q = QuestManager::Instance()) q->AddQuestProgress(std::string(QuestManager::QUEST_SATPAM_1_ID), 1);
  } else if (MainMenuBomberSpawner* show = MainMenuBomberSpawner::Instance()) {
    if (SatpamScript* guard = show->satpam.Get()) guard->RemoveTarget(transform());
  }
}

}  // namespace nk
