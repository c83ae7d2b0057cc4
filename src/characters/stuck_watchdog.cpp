// StuckWatchdog: headway judged on the straight distance and on the path still to walk; each
// spell without headway steps the remedy up, headway brings it back down.
#include "characters/stuck_watchdog.h"

#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/nav/nav_mesh_agent.h"

namespace nk {

void StuckWatchdog::Reflect(TypeBuilder<StuckWatchdog>& t) {
  t.Default("stepSeconds", &StuckWatchdog::stepSeconds);
  t.Default("minHeadway", &StuckWatchdog::minHeadway);
  t.Default("goalMoveReset", &StuckWatchdog::goalMoveReset);
}

void StuckWatchdog::Reset() {
  stuck_ = 0;
  level_ = 0;
  bestDistance_ = NONE;
  bestRemaining_ = NONE;
  remainingBaseline_ = false;
}

namespace {
// Where the walker stands and how its walk looks, for the log.
std::string Where(const NavMeshAgent* agent, const Transform* self, const Vector3& goal) {
  char b[256];
  const Vector3 p = self->position();
  std::snprintf(b, sizeof b, " (at %.2f %.2f, goal %.2f %.2f", static_cast<double>(p.x), static_cast<double>(p.z),
                static_cast<double>(goal.x), static_cast<double>(goal.z));
  std::string out = b;
  out += agent ? "; " + agent->DescribeWalk() : std::string("; no agent");
  return out + ")";
}
}  // namespace

StuckWatchdog::Action StuckWatchdog::Tick(NavMeshAgent* agent, Transform* self, const Vector3& goal, float dt,
                                          std::string_view who, std::string_view what) {
  if (!self) return Action::None;
  // Judged from where the goal stood when the judgement began, so a slow drift counts too.
  if (!hasGoal_ || math::HorizontalDistance(goal, judgedGoal_) > goalMoveReset) {
    Reset();
    hasGoal_ = true;
    judgedGoal_ = goal;
  }

  bool headway = false;
  const float d = math::HorizontalDistance(self->position(), goal);
  if (d < bestDistance_ - minHeadway) {
    bestDistance_ = d;
    headway = true;
  }
  // A detour round a wall walks away from the goal while the path still shortens.
  const bool walking = agent && agent->isActiveAndEnabled() && agent->hasPath();
  if (walking) {
    const float r = agent->remainingDistance();
    if (!remainingBaseline_) {
      bestRemaining_ = r;
      remainingBaseline_ = true;
    } else if (r < bestRemaining_ - minHeadway) {
      bestRemaining_ = r;
      headway = true;
    }
  }
  if (headway) {
    stuck_ = 0;
    level_ = 0;
    return Action::None;
  }

  stuck_ += dt;
  if (stuck_ < stepSeconds * static_cast<float>(level_ + 1)) return Action::None;
  ++level_;
  // A new plan has a path length of its own.
  remainingBaseline_ = false;
  const bool agentOn = agent && agent->isActiveAndEnabled();
  char secs[32];
  std::snprintf(secs, sizeof secs, "%.0f", static_cast<double>(stuck_));
  std::string where = Where(agentOn ? agent : nullptr, self, goal);

  if (level_ == 1) {
    Log::Info("characters", std::string(who) + " makes no headway towards " + std::string(what) + "; planning again" + where);
    if (agentOn) {
      agent->ResetPath();
      agent->SetDestination(goal);
    }
    return Action::Replanned;
  }
  if (level_ == 2) {
    Log::Info("characters", std::string(who) + " still stuck on the way to " + std::string(what) +
                                "; back onto the walkable floor" + where);
    if (agentOn) {
      agent->Warp(self->position());
      agent->ResetPath();
      agent->SetDestination(goal);
    }
    return Action::Nudged;
  }
  Log::Warning("characters", std::string(who) + " made no headway towards " + std::string(what) + " for " + secs +
                                 " s; moved there" + where);
  // The agent notices that its object was moved and stands on the mesh beside the goal.
  self->SetPosition(goal);
  Reset();
  return Action::MovedToGoal;
}

}  // namespace nk
