// CapsuleCollider: its local shape.
#include "platform/physics/capsule_collider.h"

namespace nk {

ColliderShape CapsuleCollider::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Capsule;
  s.center = center;
  s.radius = radius;
  s.height = height;
  s.direction = direction;
  return s;
}

NK_REGISTER_COMPONENT(CapsuleCollider)

}  // namespace nk
