// Meshes: an asset holding vertices, normals, uvs and triangle lists (one per material slot),
// made procedurally from a shape (box, cylinder, sphere, capsule, plane, quad) or a composite of
// placed shapes, or set from code. Renderers keep a Ref to one mesh, so many share it.
//
// Triangles wind clockwise seen from their front in the scene's left-handed space: the outward
// normal of (a, b, c) is cross(b - a, c - a).
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/asset.h"
#include "platform/render/render_types.h"

namespace nk {

enum class MeshShape { Custom, Box, Cylinder, Sphere, Capsule, Plane, Quad, Composite };
NK_DESCRIBE_ENUM(MeshShape, Custom, Box, Cylinder, Sphere, Capsule, Plane, Quad, Composite)

// One placed shape of a composite mesh.
struct MeshPart {
  static constexpr std::string_view StaticTypeName() { return "MeshPart"; }
  MeshShape shape = MeshShape::Box;
  Vector3 size{1, 1, 1};    // box size; plane x and z; quad x and y
  float radius = 0.5f;      // cylinder, sphere, capsule
  float height = 1.0f;      // cylinder and capsule, end to end
  int segments = 16;        // around the axis; plane subdivisions
  int rings = 8;            // sphere and capsule latitude rows
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};  // Euler degrees
  int subMesh = 0;            // material slot its triangles draw with
  static void Reflect(TypeBuilder<MeshPart>& t);
};

// A range of the index list drawn with one material slot.
struct SubMesh {
  uint32_t indexStart = 0;
  uint32_t indexCount = 0;
};

struct MeshData {
  std::vector<Vector3> vertices;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<uint32_t> indices;
  std::vector<SubMesh> subMeshes;
  Bounds bounds;
};

class Mesh : public Asset {
  NK_ASSET(Mesh)

 public:
  // The shape settings (scene data). Geometry is built from them on first use; call
  // MarkDirty() after changing them in code.
  MeshShape shape = MeshShape::Box;
  Vector3 size{1, 1, 1};
  float radius = 0.5f;
  float height = 2.0f;
  int segments = 24;
  int rings = 12;
  std::vector<MeshPart> parts;  // Composite

  const MeshData& data() const;
  const std::vector<Vector3>& vertices() const { return data().vertices; }
  const std::vector<Vector3>& normals() const { return data().normals; }
  const std::vector<Vector2>& uvs() const { return data().uvs; }
  const std::vector<uint32_t>& indices() const { return data().indices; }
  const std::vector<SubMesh>& subMeshes() const { return data().subMeshes; }
  int subMeshCount() const { return static_cast<int>(data().subMeshes.size()); }
  size_t vertexCount() const { return data().vertices.size(); }
  // Local-space box around every vertex.
  const Bounds& bounds() const { return data().bounds; }
  // Changes each time the geometry is rebuilt or replaced, so a GPU copy knows when to refresh.
  uint64_t version() const { return version_; }

  // Geometry from code; the shape becomes Custom. Normals and uvs may be empty (normals are then
  // computed, uvs zero); subMeshes empty means one slot over all indices. Indices that point past
  // the vertices are dropped with a warning.
  void SetGeometry(std::vector<Vector3> vertices, std::vector<uint32_t> indices, std::vector<Vector3> normals = {},
                   std::vector<Vector2> uvs = {}, std::vector<SubMesh> subMeshes = {});
  void MarkDirty();

  static std::unique_ptr<Mesh> CreateBox(const Vector3& size);
  static std::unique_ptr<Mesh> CreateCylinder(float radius, float height, int segments = 24);
  static std::unique_ptr<Mesh> CreateSphere(float radius, int segments = 24, int rings = 12);
  static std::unique_ptr<Mesh> CreateCapsule(float radius, float height, int segments = 24, int rings = 12);
  static std::unique_ptr<Mesh> CreatePlane(float sizeX, float sizeZ, int subdivisions = 1);
  static std::unique_ptr<Mesh> CreateQuad(float sizeX, float sizeY);
  static std::unique_ptr<Mesh> CreateComposite(std::vector<MeshPart> parts);

  static void Reflect(TypeBuilder<Mesh>& t);

 private:
  void Build() const;
  mutable MeshData data_;
  mutable bool built_ = false;
  mutable uint64_t version_ = 0;
};

}  // namespace nk
