// Collider: registration with the physics world and the shape helpers shared by all colliders.
#include "platform/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_internal.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace nk {

namespace physics_detail {

Vector3 ScaledHalfExtents(const ColliderShape& shape, const Vector3& scale) {
  Vector3 s = glm::abs(scale);
  switch (shape.kind) {
    case ColliderShape::Kind::Box:
      return glm::abs(shape.size) * s * 0.5f;
    case ColliderShape::Kind::Sphere: {
      float r = std::abs(shape.radius) * std::max({s.x, s.y, s.z});
      return {r, r, r};
    }
    case ColliderShape::Kind::Capsule: {
      int axis = static_cast<int>(shape.direction);
      float across = 0;
      for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, s[i]);
      float r = std::abs(shape.radius) * across;
      float half = std::max(std::abs(shape.height) * s[axis] * 0.5f, r);
      Vector3 e{r, r, r};
      e[axis] = half;
      return e;
    }
  }
  return {0, 0, 0};
}

void ShapeWorldBounds(const ColliderShape& shape, const Pose& pose, Vector3& min, Vector3& max) {
  Vector3 c = pose.Apply(shape.center);
  Vector3 e = ScaledHalfExtents(shape, pose.s);
  if (shape.kind == ColliderShape::Kind::Sphere) {
    min = c - e;
    max = c + e;
    return;
  }
  // Rotated box: the extent on each world axis is the sum of the rotated half axes.
  glm::mat3 r = glm::mat3_cast(pose.q);
  Vector3 w{0, 0, 0};
  for (int i = 0; i < 3; ++i) w += glm::abs(r[i]) * e[i];
  min = c - w;
  max = c + w;
}

}  // namespace physics_detail

Rigidbody* Collider::attachedRigidbody() const {
  for (Transform* t = transform(); t; t = t->parent())
    if (auto* rb = t->gameObject()->GetComponent<Rigidbody>(); rb && rb->enabled()) return rb;
  return nullptr;
}

CharacterController* Collider::attachedController() const {
  for (Transform* t = transform(); t; t = t->parent()) {
    GameObject* go = t->gameObject();
    if (auto* cc = go->GetComponent<CharacterController>(); cc && cc->enabled()) return cc;
    if (auto* rb = go->GetComponent<Rigidbody>(); rb && rb->enabled()) return nullptr;
  }
  return nullptr;
}

void Collider::GetWorldBounds(Vector3& min, Vector3& max) const {
  physics_detail::ShapeWorldBounds(LocalShape(), physics_detail::WorldPose(transform()), min, max);
}

void Collider::OnEnable() { gameObject()->world()->Service<PhysicsWorld>().AddCollider(this); }

void Collider::OnDisable() {
  if (auto* pw = gameObject()->world()->FindService<PhysicsWorld>()) pw->RemoveCollider(this);
}

Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? collider->transform() : nullptr; }
GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return gameObject ? gameObject->transform() : nullptr; }

NK_REGISTER_COMPONENT(Collider)

}  // namespace nk
