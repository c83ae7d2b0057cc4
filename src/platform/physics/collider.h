// Collider: the base of the box, sphere and capsule colliders and of the character controller.
//
// Colliders on an object and its children form one compound body under the nearest Rigidbody
// up the hierarchy; colliders with no Rigidbody above them are static. A trigger collider
// reports overlaps (OnTriggerEnter/Stay/Exit) instead of colliding. Contacts need a Rigidbody or
// a CharacterController on at least one side, and the two objects' layers must collide in the
// matrix of Layers::Collides. Changes to the fields take effect at the next physics step.
#pragma once
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/physics/physics_types.h"

namespace nk {

class CharacterController;
class Rigidbody;

class Collider : public Component {
 public:
  static constexpr std::string_view StaticTypeName() { return "Collider"; }
  static void Reflect(TypeBuilder<Collider>& t) { ReflectCommon(t); }

  bool isTrigger = false;
  // Surface response of solid colliders; a compound body uses its first collider's values.
  float friction = 0.6f;
  float bounciness = 0;

  // The shape in the object's local space.
  virtual ColliderShape LocalShape() const = 0;

  // The nearest active Rigidbody on this object or up its hierarchy, or null.
  Rigidbody* attachedRigidbody() const;
  // The CharacterController that carries this collider (itself, or one up the hierarchy
  // with no Rigidbody in between), or null.
  CharacterController* attachedController() const;
  // World-space axis-aligned bounds of the shape at the transform's current pose.
  void GetWorldBounds(Vector3& min, Vector3& max) const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  template <class C>
  static void ReflectCommon(TypeBuilder<C>& t) {
    t.Default("isTrigger", &Collider::isTrigger);
    t.Default("friction", &Collider::friction);
    t.Default("bounciness", &Collider::bounciness);
  }

 private:
  friend class PhysicsWorld;
  detail::PhysicsSlot<detail::ColliderRecord> slot_;
};

}  // namespace nk
