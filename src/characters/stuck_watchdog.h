// StuckWatchdog: notices a walking character that makes no headway towards its goal and gets it
// going again — a fresh plan, then a snap back onto the mesh, and as a last resort a move to the
// goal itself, so no customer, child or teacher stands stuck for good.
#pragma once
#include <limits>
#include <string_view>

#include "platform/core/reflect.h"
#include "platform/math/math.h"

namespace nk {

class NavMeshAgent;
class Transform;

class StuckWatchdog {
 public:
  static constexpr std::string_view StaticTypeName() { return "StuckWatchdog"; }
  static void Reflect(TypeBuilder<StuckWatchdog>& t);

  enum class Action { None, Replanned, Nudged, MovedToGoal };

  // Seconds without headway before each step up: re-plan, snap onto the mesh, move to the goal.
  float stepSeconds = 3;
  // Metres closer (straight or along the path) that count as headway.
  float minHeadway = 0.25f;
  // A goal that moves further than this starts the judgement afresh (the teacher's schoolboy).
  float goalMoveReset = 0.5f;

  // One frame of walking towards `goal`. `who` and `what` name the walker and its goal in the
  // log ("Customer", "its seat"). On MovedToGoal the walker stands exactly on the goal.
  Action Tick(NavMeshAgent* agent, Transform* self, const Vector3& goal, float dt, std::string_view who,
              std::string_view what);
  void Reset();
  float stuckSeconds() const { return stuck_; }

 private:
  static constexpr float NONE = std::numeric_limits<float>::infinity();
  float stuck_ = 0;
  int level_ = 0;
  float bestDistance_ = NONE;
  float bestRemaining_ = NONE;
  bool remainingBaseline_ = false;
  bool hasGoal_ = false;
  Vector3 judgedGoal_{0, 0, 0};
};

}  // namespace nk
