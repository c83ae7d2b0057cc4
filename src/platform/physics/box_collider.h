// BoxCollider: a box of `size` around `center`, in its object's local space.
#pragma once
#include "platform/physics/collider.h"

namespace nk {

class BoxCollider : public Collider {
  NK_COMPONENT(BoxCollider)
 public:
  static void Reflect(TypeBuilder<BoxCollider>& t) {
    ReflectCommon(t);
    t.Default("center", &BoxCollider::center);
    t.Default("size", &BoxCollider::size);
  }

  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};

  ColliderShape LocalShape() const override;
  // The box in world space at the transform's current pose: the object's rotation, centre
  // and half extents scaled by the object's lossy scale.
  OrientedBox worldBox() const;
};

}  // namespace nk
