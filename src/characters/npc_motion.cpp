// The glide, the "Moving" feed and the watched walk.
#include "characters/npc_motion.h"

#include "characters/stuck_watchdog.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/core/tween.h"
#include "platform/core/world.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk::npc_motion {

namespace {
// Faster than this (m/s) a character shows walking rather than standing.
constexpr float MOVING_SPEED_MIN = 0.1f;
}  // namespace

void GlideTo(GameObject* who, const Transform* spot, float seconds) {
  if (!who || !spot) return;
  Transform* t = who->transform();
  const Vector3 toPos = spot->position();
  const Quaternion toRot = spot->rotation();
  if (!(seconds > 0)) {
    t->SetPositionAndRotation(toPos, toRot);
    return;
  }
  const Vector3 fromPos = t->position();
  const Quaternion fromRot = t->rotation();
  Ref<Transform> self(t);
  who->world()->tweens().Value(who, 0.0f, 1.0f, seconds, [self, fromPos, toPos, fromRot, toRot](float k) {
    if (self) self->SetPositionAndRotation(fromPos + (toPos - fromPos) * k, math::Slerp(fromRot, toRot, k));
  }).SetEase(Ease::InOutSine);
}

void FeedMoving(Animator* anim, const NavMeshAgent* agent) {
  if (!anim || !anim->HasParameter("Moving")) return;
  const bool moving = agent && agent->isActiveAndEnabled() && glm::length(agent->velocity()) > MOVING_SPEED_MIN;
  anim->SetBool("Moving", moving);
}

bool HeadFor(NavMeshAgent* agent, Transform* self, const Vector3& goal, StuckWatchdog& watchdog, std::string_view what) {
  if (agent && agent->isOnNavMesh()) agent->SetDestination(goal);
  return watchdog.Tick(agent, self, goal, Time::deltaTime(), self->gameObject()->name(), what) ==
         StuckWatchdog::Action::MovedToGoal;
}

}  // namespace nk::npc_motion
