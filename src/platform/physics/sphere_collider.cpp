// SphereCollider: its local shape.
#include "platform/physics/sphere_collider.h"

namespace nk {

ColliderShape SphereCollider::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderShape::Kind::Sphere;
  s.center = center;
  s.radius = radius;
  return s;
}

NK_REGISTER_COMPONENT(SphereCollider)

}  // namespace nk
