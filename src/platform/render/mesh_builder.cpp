// Primitive generators. Every triangle (a, b, c) has cross(b - a, c - a) pointing outwards,
// which is clockwise seen from outside in the left-handed scene space.
#include "platform/render/mesh_builder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace nk {

namespace {
constexpr int MAX_SEGMENTS = 256;
constexpr int MAX_SUBMESHES = 64;

int ClampSegments(int n, int lo) { return std::clamp(n, lo, MAX_SEGMENTS); }
}  // namespace

void MeshBuilder::SetPose(const Matrix4& pose) {
  pose_ = pose;
  turn_ = glm::mat3(pose);
}

uint32_t MeshBuilder::AddVertex(const Vector3& p, const Vector3& n, const Vector2& uv) {
  data_.vertices.push_back(Vector3(pose_ * Vector4(p, 1.0f)));
  data_.normals.push_back(math::Normalized(turn_ * n));
  data_.uvs.push_back(uv);
  return static_cast<uint32_t>(data_.vertices.size() - 1);
}

void MeshBuilder::AddTriangle(int subMesh, uint32_t a, uint32_t b, uint32_t c) {
  size_t slot = static_cast<size_t>(std::clamp(subMesh, 0, MAX_SUBMESHES - 1));
  if (slots_.size() <= slot) slots_.resize(slot + 1);
  slots_[slot].insert(slots_[slot].end(), {a, b, c});
}

void MeshBuilder::AddFace(const Vector3& center, const Vector3& normal, const Vector2& half, int subMesh) {
  // Right and up as a viewer in front of the face sees them.
  Vector3 up = std::fabs(normal.y) > 0.5f ? Vector3(0, 0, normal.y > 0 ? 1.0f : -1.0f) : Vector3(0, 1, 0);
  Vector3 right = glm::cross(up, -normal);
  Vector3 u = right * half.x;
  Vector3 v = glm::cross(right, normal) * half.y;
  uint32_t i0 = AddVertex(center - u - v, normal, {0, 0});
  uint32_t i1 = AddVertex(center - u + v, normal, {0, 1});
  uint32_t i2 = AddVertex(center + u + v, normal, {1, 1});
  uint32_t i3 = AddVertex(center + u - v, normal, {1, 0});
  AddTriangle(subMesh, i0, i1, i2);
  AddTriangle(subMesh, i0, i2, i3);
}

void MeshBuilder::AddBox(const Vector3& size, const Matrix4& pose, int subMesh) {
  SetPose(pose);
  Vector3 h = glm::abs(size) * 0.5f;
  AddFace({h.x, 0, 0}, {1, 0, 0}, {h.z, h.y}, subMesh);
  AddFace({-h.x, 0, 0}, {-1, 0, 0}, {h.z, h.y}, subMesh);
  AddFace({0, h.y, 0}, {0, 1, 0}, {h.x, h.z}, subMesh);
  AddFace({0, -h.y, 0}, {0, -1, 0}, {h.x, h.z}, subMesh);
  AddFace({0, 0, h.z}, {0, 0, 1}, {h.x, h.y}, subMesh);
  AddFace({0, 0, -h.z}, {0, 0, -1}, {h.x, h.y}, subMesh);
}

void MeshBuilder::AddQuad(float sizeX, float sizeY, const Matrix4& pose, int subMesh) {
  SetPose(pose);
  // Faces -z, towards a camera that looks along +z at it.
  AddFace({0, 0, 0}, {0, 0, -1}, {std::fabs(sizeX) * 0.5f, std::fabs(sizeY) * 0.5f}, subMesh);
}

void MeshBuilder::AddPlane(float sizeX, float sizeZ, int subdivisions, const Matrix4& pose, int subMesh) {
  SetPose(pose);
  int n = ClampSegments(subdivisions, 1);
  float hx = std::fabs(sizeX) * 0.5f, hz = std::fabs(sizeZ) * 0.5f;
  uint32_t base = static_cast<uint32_t>(data_.vertices.size());
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(n), v = static_cast<float>(j) / static_cast<float>(n);
      AddVertex({-hx + 2 * hx * u, 0, -hz + 2 * hz * v}, {0, 1, 0}, {u, v});
    }
  }
  auto at = [&](int i, int j) { return base + static_cast<uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      AddTriangle(subMesh, at(i, j), at(i, j + 1), at(i + 1, j + 1));
      AddTriangle(subMesh, at(i, j), at(i + 1, j + 1), at(i + 1, j));
    }
  }
}

void MeshBuilder::AddCylinder(float radius, float height, int segments, const Matrix4& pose, int subMesh) {
  SetPose(pose);
  int n = ClampSegments(segments, 3);
  float r = std::fabs(radius), h = std::fabs(height) * 0.5f;
  // Side: a seam column is repeated so the texture wraps once.
  uint32_t side = static_cast<uint32_t>(data_.vertices.size());
  for (int i = 0; i <= n; ++i) {
    float u = static_cast<float>(i) / static_cast<float>(n);
    float a = u * 2 * math::PI;
    Vector3 dir{std::cos(a), 0, std::sin(a)};
    AddVertex(dir * r + Vector3(0, -h, 0), dir, {u, 0});
    AddVertex(dir * r + Vector3(0, h, 0), dir, {u, 1});
  }
  for (int i = 0; i < n; ++i) {
    uint32_t b0 = side + static_cast<uint32_t>(2 * i), t0 = b0 + 1, b1 = b0 + 2, t1 = b0 + 3;
    AddTriangle(subMesh, b0, t0, t1);
    AddTriangle(subMesh, b0, t1, b1);
  }
  // Caps.
  for (int cap = 0; cap < 2; ++cap) {
    float y = cap == 0 ? h : -h;
    Vector3 normal{0, cap == 0 ? 1.0f : -1.0f, 0};
    uint32_t centre = AddVertex({0, y, 0}, normal, {0.5f, 0.5f});
    uint32_t ring = static_cast<uint32_t>(data_.vertices.size());
    for (int i = 0; i <= n; ++i) {
      float a = static_cast<float>(i) / static_cast<float>(n) * 2 * math::PI;
      AddVertex({std::cos(a) * r, y, std::sin(a) * r}, normal, {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int i = 0; i < n; ++i) {
      uint32_t a = ring + static_cast<uint32_t>(i), b = a + 1;
      if (cap == 0) AddTriangle(subMesh, centre, b, a);
      else AddTriangle(subMesh, centre, a, b);
    }
  }
}

void MeshBuilder::AddCapsule(float radius, float straight, int segments, int rings, const Matrix4& pose, int subMesh) {
  SetPose(pose);
  int n = ClampSegments(segments, 3);
  int half = std::max(1, ClampSegments(rings, 2) / 2);
  float r = std::fabs(radius), c = std::max(0.0f, straight) * 0.5f;
  // Latitude rows from the bottom pole to the top; with a straight part the equator appears
  // twice, once per hemisphere, and the band between them is the side.
  struct Row {
    float lat;
    float offset;
  };
  std::vector<Row> rows;
  for (int j = 0; j <= half; ++j) rows.push_back({-90.0f + 90.0f * static_cast<float>(j) / static_cast<float>(half), -c});
  for (int j = c > 0 ? 0 : 1; j <= half; ++j) rows.push_back({90.0f * static_cast<float>(j) / static_cast<float>(half), c});
  float totalHeight = 2 * (r + c);

  uint32_t base = static_cast<uint32_t>(data_.vertices.size());
  for (const Row& row : rows) {
    float phi = row.lat * math::DEG2RAD;
    for (int i = 0; i <= n; ++i) {
      float u = static_cast<float>(i) / static_cast<float>(n);
      float a = u * 2 * math::PI;
      Vector3 dir{std::cos(phi) * std::cos(a), std::sin(phi), std::cos(phi) * std::sin(a)};
      Vector3 p = dir * r + Vector3(0, row.offset, 0);
      float v = totalHeight > 0 ? (p.y + r + c) / totalHeight : 0.0f;
      AddVertex(p, dir, {u, v});
    }
  }
  auto at = [&](size_t row, int i) { return base + static_cast<uint32_t>(row * static_cast<size_t>(n + 1) + static_cast<size_t>(i)); };
  for (size_t j = 0; j + 1 < rows.size(); ++j) {
    bool bottomPole = j == 0;
    bool topPole = j + 2 == rows.size();
    for (int i = 0; i < n; ++i) {
      // Rows that shrink to a pole would give zero-area triangles there.
      if (!topPole) AddTriangle(subMesh, at(j, i), at(j + 1, i), at(j + 1, i + 1));
      if (!bottomPole) AddTriangle(subMesh, at(j, i), at(j + 1, i + 1), at(j, i + 1));
    }
  }
}

void MeshBuilder::AddPart(const MeshPart& p, const Matrix4& pose) {
  Matrix4 local = glm::translate(Matrix4(1.0f), p.position) * glm::mat4_cast(math::Euler(p.rotation));
  Matrix4 m = pose * local;
  switch (p.shape) {
    case MeshShape::Box: AddBox(p.size, m, p.subMesh); break;
    case MeshShape::Cylinder: AddCylinder(p.radius, p.height, p.segments, m, p.subMesh); break;
    case MeshShape::Sphere: AddCapsule(p.radius, 0, p.segments, p.rings, m, p.subMesh); break;
    case MeshShape::Capsule:
      AddCapsule(p.radius, std::fabs(p.height) - 2 * std::fabs(p.radius), p.segments, p.rings, m, p.subMesh);
      break;
    case MeshShape::Plane: AddPlane(p.size.x, p.size.z, p.segments, m, p.subMesh); break;
    case MeshShape::Quad: AddQuad(p.size.x, p.size.y, m, p.subMesh); break;
    case MeshShape::Custom:
    case MeshShape::Composite: break;  // parts are primitives only
  }
}

MeshData MeshBuilder::Finish() {
  if (slots_.empty()) slots_.resize(1);
  for (const auto& slot : slots_) {
    SubMesh sm;
    sm.indexStart = static_cast<uint32_t>(data_.indices.size());
    sm.indexCount = static_cast<uint32_t>(slot.size());
    data_.indices.insert(data_.indices.end(), slot.begin(), slot.end());
    data_.subMeshes.push_back(sm);
  }
  if (!data_.vertices.empty()) {
    Vector3 lo = data_.vertices[0], hi = data_.vertices[0];
    for (const Vector3& v : data_.vertices) {
      lo = glm::min(lo, v);
      hi = glm::max(hi, v);
    }
    data_.bounds.SetMinMax(lo, hi);
  }
  slots_.clear();
  return std::move(data_);
}

}  // namespace nk
