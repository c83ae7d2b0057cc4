// Physics: scene queries on the current world's physics (ray casts, overlap tests) and gravity.
//
// Queries see colliders where the last physics step (or SyncTransforms) put them, plus every
// collider created or changed since, at its transform's pose. Layer masks have bit `layer`
// set for each layer to include. Triggers are skipped unless `queryTriggers` is true.
// Shapes that only touch (within TOUCH_TOLERANCE) do not overlap.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/physics/physics_types.h"

namespace nk {

class GameObject;

namespace Physics {

constexpr uint32_t ALL_LAYERS = 0xFFFFFFFFu;
// Depth below which two shapes count as touching, not overlapping (metres).
constexpr float TOUCH_TOLERANCE = 0.001f;

// Nearest hit along the ray within maxDistance; `hit` may be null.
bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
             RaycastHit* hit, bool queryTriggers = false);
// Every collider the ray crosses, nearest first.
std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                   uint32_t layerMask, bool queryTriggers = false);
// Colliders overlapping the sphere or the box, in creation order.
std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS,
                                     bool queryTriggers = false);
std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
                                  uint32_t layerMask = ALL_LAYERS, bool queryTriggers = false);
bool CheckSphere(const Vector3& center, float radius, uint32_t layerMask = ALL_LAYERS, bool queryTriggers = false);
bool CheckBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& rotation,
              uint32_t layerMask = ALL_LAYERS, bool queryTriggers = false);
// Whether any enabled collider of `root` or its descendants, at its transform's current pose,
// overlaps a collider outside that tree on a layer of the mask.
bool CheckOverlap(const GameObject* root, uint32_t layerMask = ALL_LAYERS, bool queryTriggers = false);
// Whether collider `a` placed at (positionA, rotationA) overlaps `b` at (positionB, rotationB);
// if so, `direction` and `distance` give the shortest move of `a` that separates them.
bool ComputePenetration(const Collider* a, const Vector3& positionA, const Quaternion& rotationA,
                        const Collider* b, const Vector3& positionB, const Quaternion& rotationB,
                        Vector3* direction, float* distance);

// What SpreadOverlapping found and did.
struct SpreadReport {
  int overlapping = 0;                // objects that lay deep inside a body placed before them
  Vector3 firstAt{0, 0, 0};           // where the first of them lay
  std::vector<GameObject*> moved;     // of those, put in a free place nearby
  std::vector<GameObject*> unplaced;  // of those, no free place within reach: left where they are
};
// Places objects just created (a café loaded from a save) one after the other, in the given
// order, before any of them meets the physics: an object with a dynamic body whose solid
// colliders lie more than SPREAD_DEPTH inside a dynamic body already placed is moved
// sideways, to the nearest free place within `maxDistance`: nothing solid there (scenery,
// bodies, characters), no static collider on the straight way there, and the same static
// collider below it as below the spot (the same floor, not the street beyond a doorway).
// Objects from one spot are set out on a grid of their own footprint. Stacked on the spot they
// would touch in pairs, each with every other, their contacts growing with the square of their
// number. The caller decides what becomes of `unplaced` objects: left as they are, they meet
// the physics at the next step.
constexpr float SPREAD_DEPTH = 0.02f;
SpreadReport SpreadOverlapping(const std::vector<GameObject*>& objects, float maxDistance = 10);

// A blast at `center`: every dynamic body with a solid collider inside the sphere of `radius`
// and its centre of mass inside it too gets an explosion impulse (Rigidbody::AddExplosionForce in ForceMode::Impulse) of `force` at the
// centre, falling to zero at the radius, lifted by `upwardsModifier`; each body once, however
// many of its colliders lie inside. Kinematic bodies (walkers, held objects) are left alone.
// Returns the bodies pushed, in creation order of the colliders found.
std::vector<Rigidbody*> Explode(const Vector3& center, float force, float radius, float upwardsModifier,
                                uint32_t layerMask = ALL_LAYERS);

// Pushes transform changes made since the last step to the physics now.
void SyncTransforms();
Vector3 gravity();
void SetGravity(const Vector3& g);

}  // namespace Physics
}  // namespace nk
