// CapsuleCollider: a capsule of `radius` and end-to-end `height` along a local axis.
#pragma once
#include "platform/physics/collider.h"

namespace nk {

class CapsuleCollider : public Collider {
  NK_COMPONENT(CapsuleCollider)
 public:
  static void Reflect(TypeBuilder<CapsuleCollider>& t) {
    ReflectCommon(t);
    t.Default("center", &CapsuleCollider::center);
    t.Default("radius", &CapsuleCollider::radius);
    t.Default("height", &CapsuleCollider::height);
    t.Default("direction", &CapsuleCollider::direction);
  }

  Vector3 center{0, 0, 0};
  float radius = 0.5f;
  // End to end, both caps included; below 2 × radius the capsule is a sphere.
  float height = 2;
  CapsuleDirection direction = CapsuleDirection::Y;

  ColliderShape LocalShape() const override;
};

}  // namespace nk
