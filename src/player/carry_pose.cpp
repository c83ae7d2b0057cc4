// The held object's place below the line of sight.
#include "player/carry_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/renderer.h"

namespace nk::CarryPose {

Vector3 BelowSightLine(const GameObject& obj, const Vector3& holdAt, const Quaternion& holdTurn, float clearAngle) {
  if (!(clearAngle > 0)) return holdAt;
  const Transform* t = obj.transform();
  Matrix4 toObject = glm::inverse(t->localToWorldMatrix());
  Vector3 scale = t->localScale();
  // The highest a point of the object comes above the sight line, as y against depth: the
  // hold must lower it until every point is below y = -depth * tan(clearAngle).
  float slope = std::tan(std::min(clearAngle, 80.0f) * math::DEG2RAD);
  float lower = 0;
  bool any = false;
  for (const Renderer* r : obj.GetComponentsInChildren<Renderer>()) {
    Bounds b = r->localBounds();
    Matrix4 toHold = toObject * r->transform()->localToWorldMatrix();
    for (int i = 0; i < 8; ++i) {
      Vector3 c(i & 1 ? b.max().x : b.min().x, i & 2 ? b.max().y : b.min().y, i & 4 ? b.max().z : b.min().z);
      Vector3 local = Vector3(toHold * Vector4(c, 1));
      Vector3 eye = holdAt + holdTurn * (scale * local);
      // Points behind the eye's plane are out of sight anyway.
      if (eye.z <= 0) continue;
      lower = std::max(lower, eye.y + eye.z * slope);
      any = true;
    }
  }
  return any ? holdAt - Vector3(0, lower, 0) : holdAt;
}

}  // namespace nk::CarryPose
