// Mesh geometry: built lazily from the shape settings, or set from code.
#include "platform/render/mesh.h"

#include <cmath>

#include "platform/core/log.h"
#include "platform/render/mesh_builder.h"

namespace nk {

void MeshPart::Reflect(TypeBuilder<MeshPart>& t) {
  t.Field("shape", &MeshPart::shape);
  t.Default("size", &MeshPart::size);
  t.Default("radius", &MeshPart::radius);
  t.Default("height", &MeshPart::height);
  t.Default("segments", &MeshPart::segments);
  t.Default("rings", &MeshPart::rings);
  t.Default("position", &MeshPart::position);
  t.Default("rotation", &MeshPart::rotation);
  t.Default("subMesh", &MeshPart::subMesh);
}

const MeshData& Mesh::data() const {
  if (!built_) Build();
  return data_;
}

void Mesh::MarkDirty() {
  if (shape == MeshShape::Custom) return;  // code-made geometry has nothing to rebuild from
  built_ = false;
}

void Mesh::Build() const {
  MeshBuilder b;
  Matrix4 identity(1.0f);
  switch (shape) {
    case MeshShape::Custom: break;  // SetGeometry never ran: an empty mesh
    case MeshShape::Box: b.AddBox(size, identity, 0); break;
    case MeshShape::Cylinder: b.AddCylinder(radius, height, segments, identity, 0); break;
    case MeshShape::Sphere: b.AddCapsule(radius, 0, segments, rings, identity, 0); break;
    case MeshShape::Capsule:
      b.AddCapsule(radius, std::fabs(height) - 2 * std::fabs(radius), segments, rings, identity, 0);
      break;
    case MeshShape::Plane: b.AddPlane(size.x, size.z, segments, identity, 0); break;
    case MeshShape::Quad: b.AddQuad(size.x, size.y, identity, 0); break;
    case MeshShape::Composite:
      for (const MeshPart& p : parts) {
        if (p.shape == MeshShape::Custom || p.shape == MeshShape::Composite)
          Log::Warning("render", "mesh '" + id() + "': a composite part must be a primitive shape");
        b.AddPart(p, identity);
      }
      break;
  }
  data_ = b.Finish();
  built_ = true;
  ++version_;
}

void Mesh::SetGeometry(std::vector<Vector3> vertices, std::vector<uint32_t> indices, std::vector<Vector3> normals,
                       std::vector<Vector2> uvs, std::vector<SubMesh> subMeshes) {
  shape = MeshShape::Custom;
  MeshData d;
  d.vertices = std::move(vertices);
  size_t n = d.vertices.size();

  // Whole triangles only, and only ones whose corners exist.
  size_t dropped = 0;
  std::vector<uint32_t> kept;
  kept.reserve(indices.size());
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n) kept.insert(kept.end(), {indices[i], indices[i + 1], indices[i + 2]});
    else ++dropped;
  }
  if (dropped || indices.size() % 3)
    Log::Warning("render", "mesh '" + id() + "': dropped triangles with missing corners");
  bool rangesValid = !subMeshes.empty() && dropped == 0 && indices.size() % 3 == 0;
  for (const SubMesh& s : subMeshes)
    if (static_cast<size_t>(s.indexStart) + s.indexCount > kept.size()) rangesValid = false;
  if (!subMeshes.empty() && !rangesValid)
    Log::Warning("render", "mesh '" + id() + "': slot ranges do not fit the triangles; using one slot");
  d.indices = std::move(kept);
  d.subMeshes = rangesValid ? std::move(subMeshes)
                            : std::vector<SubMesh>{{0, static_cast<uint32_t>(d.indices.size())}};

  if (normals.size() == n) {
    d.normals = std::move(normals);
  } else {
    // Area-weighted face normals, by the winding rule.
    d.normals.assign(n, Vector3(0, 0, 0));
    for (size_t i = 0; i + 2 < d.indices.size(); i += 3) {
      const Vector3& a = d.vertices[d.indices[i]];
      Vector3 f = glm::cross(d.vertices[d.indices[i + 1]] - a, d.vertices[d.indices[i + 2]] - a);
      for (int k = 0; k < 3; ++k) d.normals[d.indices[i + static_cast<size_t>(k)]] += f;
    }
    for (Vector3& v : d.normals) v = math::Normalized(v);
  }
  d.uvs = uvs.size() == n ? std::move(uvs) : std::vector<Vector2>(n, Vector2(0, 0));
  if (n) {
    Vector3 lo = d.vertices[0], hi = d.vertices[0];
    for (const Vector3& v : d.vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    d.bounds.SetMinMax(lo, hi);
  }
  data_ = std::move(d);
  built_ = true;
  ++version_;
}

std::unique_ptr<Mesh> Mesh::CreateBox(const Vector3& s) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Box;
  m->size = s;
  return m;
}

std::unique_ptr<Mesh> Mesh::CreateCylinder(float r, float h, int seg) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Cylinder;
  m->radius = r;
  m->height = h;
  m->segments = seg;
  return m;
}

std::unique_ptr<Mesh> Mesh::CreateSphere(float r, int seg, int rg) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Sphere;
  m->radius = r;
  m->segments = seg;
  m->rings = rg;
  return m;
}

std::unique_ptr<Mesh> Mesh::CreateCapsule(float r, float h, int seg, int rg) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Capsule;
  m->radius = r;
  m->height = h;
  m->segments = seg;
  m->rings = rg;
  return m;
}

std::unique_ptr<Mesh> Mesh::CreatePlane(float sx, float sz, int sub) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Plane;
  m->size = {sx, 0, sz};
  m->segments = sub;
  return m;
}

std::unique_ptr<Mesh> Mesh::CreateQuad(float sx, float sy) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Quad;
  m->size = {sx, sy, 0};
  return m;
}

std::unique_ptr<Mesh> Mesh::CreateComposite(std::vector<MeshPart> p) {
  auto m = std::make_unique<Mesh>();
  m->shape = MeshShape::Composite;
  m->parts = std::move(p);
  return m;
}

void Mesh::Reflect(TypeBuilder<Mesh>& t) {
  t.Field("shape", &Mesh::shape);
  t.Default("size", &Mesh::size);
  t.Default("radius", &Mesh::radius);
  t.Default("height", &Mesh::height);
  t.Default("segments", &Mesh::segments);
  t.Default("rings", &Mesh::rings);
  t.Default("parts", &Mesh::parts);
}

NK_REGISTER_ASSET(Mesh)

}  // namespace nk
