// Internal helpers of the physics module that need no Bullet: poses and shape extents.
#pragma once
#include <algorithm>

#include "platform/core/transform.h"
#include "platform/math/math.h"
#include "platform/physics/physics_types.h"

namespace nk::physics_detail {

// Position, rotation and per-axis scale, composed the way Transform composes them.
struct Pose {
  Vector3 p{0, 0, 0};
  Quaternion q{1, 0, 0, 0};
  Vector3 s{1, 1, 1};
  bool operator==(const Pose&) const = default;
  Vector3 Apply(const Vector3& local) const { return p + q * (s * local); }
  Pose Then(const Pose& child) const { return {Apply(child.p), q * child.q, s * child.s}; }
};

inline Pose LocalPose(const Transform* t) { return {t->localPosition(), t->localRotation(), t->localScale()}; }

// World pose, in one walk up the hierarchy.
inline Pose WorldPose(const Transform* t) {
  Pose w = LocalPose(t);
  for (const Transform* p = t->parent(); p; p = p->parent()) w = LocalPose(p).Then(w);
  return w;
}

// Half extents of the shape's local box (about its centre) with the scale applied.
Vector3 ScaledHalfExtents(const ColliderShape& shape, const Vector3& scale);
// A capsule's long axis, radius, and half the length of its straight part, from its scaled
// half extents: the one reading shared by Bullet's shape, the mass and the exact ray test.
struct CapsuleSpan {
  int axis;
  float radius;
  float halfSegment;
};
inline CapsuleSpan CapsuleOf(const ColliderShape& shape, const Vector3& halfExtents) {
  int axis = static_cast<int>(shape.direction);
  float r = halfExtents[(axis + 1) % 3];
  return {axis, r, std::max(0.0f, halfExtents[axis] - r)};
}
// World AABB of a shape placed by `pose`.
void ShapeWorldBounds(const ColliderShape& shape, const Pose& pose, Vector3& min, Vector3& max);

}  // namespace nk::physics_detail
