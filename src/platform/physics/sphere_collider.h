// SphereCollider: a sphere of `radius` around `center`, in its object's local space.
#pragma once
#include "platform/physics/collider.h"

namespace nk {

class SphereCollider : public Collider {
  NK_COMPONENT(SphereCollider)
 public:
  static void Reflect(TypeBuilder<SphereCollider>& t) {
    ReflectCommon(t);
    t.Default("center", &SphereCollider::center);
    t.Default("radius", &SphereCollider::radius);
  }

  Vector3 center{0, 0, 0};
  float radius = 0.5f;

  ColliderShape LocalShape() const override;
};

}  // namespace nk
