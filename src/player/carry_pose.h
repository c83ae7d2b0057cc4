// Where a held object rests in front of the eye so the middle of the view stays free: the
// crosshair, and the ghost that grows up from the point aimed at.
#pragma once
#include "platform/math/math.h"

namespace nk {

class GameObject;

namespace CarryPose {

// The object's hold position (local to the eye, which looks along +z) lowered just enough for
// all of it, turned by `holdTurn`, to lie at least `clearAngle` degrees below the line of
// sight. A hold position already low enough is kept; without renderers, or with an angle of 0
// or less, `holdAt` is returned as it is.
Vector3 BelowSightLine(const GameObject& obj, const Vector3& holdAt, const Quaternion& holdTurn, float clearAngle);

}  // namespace CarryPose
}  // namespace nk
