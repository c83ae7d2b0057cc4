// NavMesh: queries on the current world's navmesh, for game code that has no service at hand.
#pragma once
#include "platform/nav/nav_types.h"

namespace nk {

class NavMesh {
 public:
  // The mesh point nearest `point` within maxDistance.
  static bool SamplePosition(const Vector3& point, float maxDistance, NavMeshHit* hit);
  // A walk between the mesh points nearest the two ends; a partial path stops where the mesh
  // ends. False when either end is off the mesh.
  static bool CalculatePath(const Vector3& from, const Vector3& to, NavMeshPath* path);
  // True when walking straight from `from` to `to` leaves the mesh; hit says where.
  static bool Raycast(const Vector3& from, const Vector3& to, NavMeshHit* hit);
};

}  // namespace nk
