// The shared walking character: leaving calmly or running off, walking with a watchdog, and the
// phone build's slow-down.
#include "characters/special_npc_parent_script.h"

#include <algorithm>

#include "characters/customer_npc_spawner.h"
#include "computers/computer_set_script.h"
#include "core/game_manager.h"
#include "core/mobile_balancing_manager.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigidbody.h"

namespace nk {

namespace {
// Faster than this (m/s) a character shows walking or running rather than standing.
constexpr float MOVING_SPEED = 0.1f;
}  // namespace

void SpecialNPCParentScript::SetTarget(Transform* t, ComputerSetScript* set, Transform* exit) {
  target = t;
  pc = set;
  exitTarget = exit;
}

void SpecialNPCParentScript::Exit() {
  SetStandingStill(false);
  if (coll) coll->SetEnabled(true);
  if (nmAgent) nmAgent->SetEnabled(true);
  state = CustomerState::Exit;
  if (anim) anim->SetFloat("Speed", 0);
}

void SpecialNPCParentScript::Kabur() {
  SetStandingStill(false);
  if (coll) coll->SetEnabled(true);
  if (nmAgent) {
    nmAgent->speed = kaburMoveSpeed;
    nmAgent->SetEnabled(true);
  }
  state = CustomerState::Exit;
  if (anim) anim->SetFloat("Speed", 1);
}

float SpecialNPCParentScript::SpeedReductionPercent() {
  GameManager* gm = GameManager::Instance();
  MobileBalancingManager* balancing = gm ? gm->mobileBalancingManager.Get() : nullptr;
  return balancing ? balancing->NPC_SpeedReductionPercent : 0.0f;
}

float SpecialNPCParentScript::Reduced(float speed) { return speed - speed * SpeedReductionPercent() / 100.0f; }

void SpecialNPCParentScript::FetchParts() {
  coll = GetComponent<Collider>();
  body = GetComponent<Rigidbody>();
  nmAgent = GetComponent<NavMeshAgent>();
  anim = GetComponent<Animator>();
}

void SpecialNPCParentScript::SetStandingStill(bool still) {
  if (body) body->detectCollisions = !still;
}

void SpecialNPCParentScript::RandomAvoidancePriority() {
  if (nmAgent) nmAgent->avoidancePriority = Random::Stream("customers").Range(0, 100);
}

bool SpecialNPCParentScript::HeadFor(Transform* goal, std::string_view what) {
  NavMeshAgent* agent = nmAgent.Get();
  const Vector3 at = goal->position();
  if (agent && agent->isOnNavMesh()) agent->SetDestination(at);
  return stuckWatchdog.Tick(agent, transform(), at, Time::deltaTime(), gameObject()->name(), what) ==
         StuckWatchdog::Action::MovedToGoal;
}

bool SpecialNPCParentScript::Reached(const Transform* goal) const {
  return goal && math::HorizontalDistance(transform()->position(), goal->position()) < targetMinDist;
}

void SpecialNPCParentScript::ReleaseSpawnSlot() {
  const SpawnSlot slot = spawnSlot;
  spawnSlot = SpawnSlot::None;
  CustomerNPCSpawner* s = spawner.Get();
  if (!s) return;
  auto release = [](int& count) { count = std::max(0, count - 1); };
  switch (slot) {
    case SpawnSlot::Sultan: release(s->currSultanSpawned); break;
    case SpawnSlot::BocahSMP: release(s->currBocahSMPSpawned); break;
    case SpawnSlot::BocahSD: release(s->currBocahSDSpawned); break;
    case SpawnSlot::None: break;
  }
}

void SpecialNPCParentScript::WalkOut() {
  Transform* exit = exitTarget.Get();
  if (!exit) return LeaveScene();
  HeadFor(exit, "the exit");
  if (Reached(exit)) LeaveScene();
}

void SpecialNPCParentScript::LeaveScene() {
  ReleaseSpawnSlot();
  Destroy(gameObject());
}

void SpecialNPCParentScript::UpdateMovingParameter() {
  Animator* a = anim.Get();
  if (!a || !a->HasParameter("Moving")) return;
  NavMeshAgent* agent = nmAgent.Get();
  const bool moving = agent && agent->isActiveAndEnabled() && glm::length(agent->velocity()) > MOVING_SPEED;
  a->SetBool("Moving", moving);
}

}  // namespace nk
