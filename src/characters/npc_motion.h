// Small motions shared by the guard and the visitors that are no customers: the glide onto a
// spot, the animator's "Moving" from the agent, and one frame of walking with a watchdog.
#pragma once
#include <string_view>

#include "platform/math/math.h"

namespace nk {

class Animator;
class GameObject;
class NavMeshAgent;
class StuckWatchdog;
class Transform;

namespace npc_motion {

// Glides `who` onto `spot`'s position and rotation over `seconds` (easeInOutSine); at once when
// `seconds` is not above 0.
void GlideTo(GameObject* who, const Transform* spot, float seconds);
// Feeds the animator's bool "Moving" (when it has one) from the agent's velocity.
void FeedMoving(Animator* anim, const NavMeshAgent* agent);
// One frame of walking to `goal`: the destination while on the mesh, and the watchdog (which
// may move `self` onto the goal as a last resort). True when the watchdog did.
bool HeadFor(NavMeshAgent* agent, Transform* self, const Vector3& goal, StuckWatchdog& watchdog,
             std::string_view what);

}  // namespace npc_motion
}  // namespace nk
