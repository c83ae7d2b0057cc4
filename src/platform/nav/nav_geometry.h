// Box geometry for the navmesh: triangles of a source box, and the footprint a carving
// obstacle cuts out of the mesh.
#pragma once
#include <vector>

#include "platform/math/math.h"
#include "platform/nav/nav_types.h"

namespace nk::navgeom {

// Eight corners of an oriented box.
void BoxCorners(const NavBox& box, Vector3 out[8]);
// Twelve triangles wound so that each face's normal points out of the box.
void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris);
void BoxBounds(const NavBox& box, Vector3& bmin, Vector3& bmax);

// The part of an obstacle that matters to a walker: a box turned about y only. An upright box
// keeps its turn; a tilted one (a chair knocked over) is replaced by its world bounds.
struct Footprint {
  Vector3 center{0, 0, 0};
  Vector3 halfExtents{0, 0, 0};
  // The turn as the tile cache measures it: local +x lies along (cos a, 0, -sin a).
  float yawRadians = 0;
};
Footprint FootprintOf(const NavBox& box);
// Grown by the walker's radius sideways and by its climb downwards, so the carve keeps agents'
// bodies off the box and reaches the floor the box stands on.
Footprint Inflate(const Footprint& f, float radius, float climb);

}  // namespace nk::navgeom
