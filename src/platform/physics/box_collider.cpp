// BoxCollider: its local shape and its world-space box.
#include "platform/physics/box_collider.h"

#include "platform/core/game_object.h"
#include "platform/physics/physics_internal.h"

namespace nk {

ColliderShape BoxCollider::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Box;
  s.center = center;
  s.size = size;
  return s;
}

OrientedBox BoxCollider::worldBox() const {
  physics_detail::Pose pose = physics_detail::WorldPose(transform());
  OrientedBox b;
  b.center = pose.Apply(center);
  b.halfExtents = glm::abs(size * pose.s) * 0.5f;
  b.rotation = pose.q;
  return b;
}

NK_REGISTER_COMPONENT(BoxCollider)

}  // namespace nk
