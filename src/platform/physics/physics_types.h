// Plain types shared by the physics components and queries: hits, contacts, force modes, flags.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/core/ref.h"
#include "platform/math/math.h"

namespace nk {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// How AddForce and AddTorque read their argument.
enum class ForceMode {
  Force,           // newtons, over the next physics step (mass matters)
  Acceleration,    // metres per second squared, over the next physics step (mass ignored)
  Impulse,         // newton seconds, at once (mass matters)
  VelocityChange,  // metres per second, at once (mass ignored)
};
NK_DESCRIBE_ENUM(ForceMode, Force, Acceleration, Impulse, VelocityChange)

// Axes a Rigidbody may not move or turn about (bits, combined with |).
namespace RigidbodyConstraints {
constexpr int None = 0;
constexpr int FreezePositionX = 1 << 1;
constexpr int FreezePositionY = 1 << 2;
constexpr int FreezePositionZ = 1 << 3;
constexpr int FreezeRotationX = 1 << 4;
constexpr int FreezeRotationY = 1 << 5;
constexpr int FreezeRotationZ = 1 << 6;
constexpr int FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ;
constexpr int FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints

// Where a CharacterController touched something during its last Move (bits).
enum class CollisionFlags : uint8_t { None = 0, Sides = 1, Above = 2, Below = 4 };
inline constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
inline constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
  return static_cast<CollisionFlags>(static_cast<uint8_t>(a) & static_cast<uint8_t>(b));
}
inline constexpr bool HasFlag(CollisionFlags set, CollisionFlags bit) { return (set & bit) != CollisionFlags::None; }

// The axis a capsule's length runs along, in its object's local space.
enum class CapsuleDirection { X = 0, Y = 1, Z = 2 };
NK_DESCRIBE_ENUM(CapsuleDirection, X, Y, Z)

// A box in world space: the navigation mesh and the placer read colliders this way.
struct OrientedBox {
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0, 0, 0};
  Quaternion rotation{1, 0, 0, 0};
};

// Result of a ray cast. It keeps its collider by Ref, so a hit stored in a field reads empty
// once the struck object is destroyed.
struct RaycastHit {
  Ref<Collider> collider;
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};
  float distance = 0;
  // The body the collider belongs to (nearest Rigidbody up its hierarchy), or null.
  Rigidbody* rigidbody() const;
  Transform* transform() const;
  GameObject* gameObject() const;
};

struct ContactPoint {
  Vector3 point{0, 0, 0};
  Vector3 normal{0, 0, 0};  // from the other collider towards this one
  float separation = 0;     // negative while the shapes overlap
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
};

// What OnCollisionEnter/Stay/Exit receive. The pointers are valid during the call only; they
// are null in an exit whose other side has been destroyed.
struct Collision {
  Collider* collider = nullptr;      // the other collider
  Rigidbody* rigidbody = nullptr;    // the other collider's body, if any
  GameObject* gameObject = nullptr;  // the other side: its body's object, or the collider's
  std::vector<ContactPoint> contacts;  // empty in an exit
  Vector3 relativeVelocity{0, 0, 0};   // other side's velocity minus this side's, before the impact
  Vector3 impulse{0, 0, 0};            // total impulse the solver applied at the contacts
  Transform* transform() const;
};

// The shape a collider stands for, in its object's local space (before the object's scale).
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  Vector3 center{0, 0, 0};
  Vector3 size{1, 1, 1};  // box
  float radius = 0.5f;    // sphere, capsule
  float height = 2;       // capsule, end to end
  CapsuleDirection direction = CapsuleDirection::Y;
  bool operator==(const ColliderShape&) const = default;
};

namespace detail {
struct ColliderRecord;
struct BodyRecord;
struct JointRecord;
// The physics world's record of a component. Copies start empty, so an instantiated copy
// registers on its own.
template <class R>
struct PhysicsSlot {
  PhysicsSlot() = default;
  PhysicsSlot(const PhysicsSlot&) {}
  PhysicsSlot& operator=(const PhysicsSlot&) { return *this; }
  R* record = nullptr;
};
}  // namespace detail

}  // namespace nk
