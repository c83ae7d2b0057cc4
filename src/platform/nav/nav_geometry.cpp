// Box geometry for the navmesh build and for carving obstacles.
#include "platform/nav/nav_geometry.h"

#include <algorithm>
#include <cmath>

namespace nk::navgeom {

void BoxCorners(const NavBox& box, Vector3 out[8]) {
  const Vector3 ax = box.rotation * Vector3(box.halfExtents.x, 0, 0);
  const Vector3 ay = box.rotation * Vector3(0, box.halfExtents.y, 0);
  const Vector3 az = box.rotation * Vector3(0, 0, box.halfExtents.z);
  for (int i = 0; i < 8; ++i) {
    const float sx = (i & 1) ? 1.0f : -1.0f;
    const float sy = (i & 2) ? 1.0f : -1.0f;
    const float sz = (i & 4) ? 1.0f : -1.0f;
    out[i] = box.center + sx * ax + sy * ay + sz * az;
  }
}

void BoxBounds(const NavBox& box, Vector3& bmin, Vector3& bmax) {
  Vector3 c[8];
  BoxCorners(box, c);
  bmin = bmax = c[0];
  for (int i = 1; i < 8; ++i) {
    bmin = glm::min(bmin, c[i]);
    bmax = glm::max(bmax, c[i]);
  }
}

void AppendBoxTriangles(const NavBox& box, std::vector<float>& verts, std::vector<int>& tris) {
  Vector3 c[8];
  BoxCorners(box, c);
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vector3& v : c) {
    verts.push_back(v.x);
    verts.push_back(v.y);
    verts.push_back(v.z);
  }
  // Faces as corner quads (bit 0 = +x, bit 1 = +y, bit 2 = +z); each is split in two and wound
  // by its outward direction, whatever the handedness of the rotation.
  static const int FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                  {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};
  for (const auto& f : FACES) {
    Vector3 faceCenter = (c[f[0]] + c[f[1]] + c[f[2]] + c[f[3]]) * 0.25f;
    Vector3 outward = faceCenter - box.center;
    int q[4] = {f[0], f[1], f[2], f[3]};
    Vector3 n = glm::cross(c[q[1]] - c[q[0]], c[q[2]] - c[q[0]]);
    if (glm::dot(n, outward) < 0) std::swap(q[1], q[3]);
    const int order[6] = {q[0], q[1], q[2], q[0], q[2], q[3]};
    for (int k : order) tris.push_back(base + k);
  }
}

Footprint FootprintOf(const NavBox& box) {
  Footprint f;
  const Vector3 up = box.rotation * math::Up();
  if (std::fabs(up.y) >= 0.999f) {
    // Upright (or upside down): the box keeps its shape, turned about y.
    const Vector3 right = box.rotation * math::Right();
    f.center = box.center;
    f.halfExtents = glm::abs(box.halfExtents);
    f.yawRadians = std::atan2(-right.z, right.x);
    return f;
  }
  Vector3 bmin, bmax;
  BoxBounds(box, bmin, bmax);
  f.center = (bmin + bmax) * 0.5f;
  f.halfExtents = (bmax - bmin) * 0.5f;
  f.yawRadians = 0;
  return f;
}

Footprint Inflate(const Footprint& f, float radius, float climb) {
  Footprint g = f;
  g.halfExtents.x += radius;
  g.halfExtents.z += radius;
  g.halfExtents.y += climb * 0.5f;
  g.center.y -= climb * 0.5f;
  return g;
}

}  // namespace nk::navgeom
