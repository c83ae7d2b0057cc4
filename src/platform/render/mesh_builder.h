// Procedural geometry: primitives appended into per-slot triangle lists, then packed into a MeshData.
#pragma once
#include <vector>

#include "platform/render/mesh.h"

namespace nk {

class MeshBuilder {
 public:
  // Appends one shape, moved by `pose` (rotation and translation only), into slot `subMesh`.
  void AddPart(const MeshPart& part, const Matrix4& pose);
  void AddBox(const Vector3& size, const Matrix4& pose, int subMesh);
  void AddCylinder(float radius, float height, int segments, const Matrix4& pose, int subMesh);
  // A capsule whose straight part has length `straight`; a sphere is a capsule with none.
  void AddCapsule(float radius, float straight, int segments, int rings, const Matrix4& pose, int subMesh);
  void AddPlane(float sizeX, float sizeZ, int subdivisions, const Matrix4& pose, int subMesh);
  void AddQuad(float sizeX, float sizeY, const Matrix4& pose, int subMesh);

  // Packs the slots in order, computes bounds.
  MeshData Finish();

 private:
  uint32_t AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv);
  void AddTriangle(int subMesh, uint32_t a, uint32_t b, uint32_t c);
  // A rectangle facing `normal` with half-size `half` along its own right and up.
  void AddFace(const Vector3& center, const Vector3& normal, const Vector2& half, int subMesh);
  void SetPose(const Matrix4& pose);

  MeshData data_;
  std::vector<std::vector<uint32_t>> slots_;
  Matrix4 pose_{1.0f};
  glm::mat3 turn_{1.0f};
};

}  // namespace nk
