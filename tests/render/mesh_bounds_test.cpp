// Procedural meshes are well formed and face outwards; renderer bounds follow the transform.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/core/asset.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/skinned_mesh_renderer.h"
#include "platform/render/sprite_renderer.h"
#include "support/near.h"
#include "support/test_world.h"

namespace nk {
namespace {

using test::Near;

struct ShapeCase {
  const char* name;
  std::unique_ptr<Mesh> (*make)();
  Vector3 size;  // expected bounds size
};

// Every triangle's corners exist, its winding normal points the way its vertex normals do,
// normals are unit length and the bounds are the shape's size around the origin.
TEST(MeshTest, PrimitivesAreWellFormedAndFaceOutwards) {
  const ShapeCase cases[] = {
      {"box", [] { return Mesh::CreateBox({2, 1, 0.5f}); }, {2, 1, 0.5f}},
      {"cylinder", [] { return Mesh::CreateCylinder(0.5f, 2, 12); }, {1, 2, 1}},
      {"sphere", [] { return Mesh::CreateSphere(0.5f, 16, 8); }, {1, 1, 1}},
      {"capsule", [] { return Mesh::CreateCapsule(0.5f, 2, 16, 8); }, {1, 2, 1}},
      {"plane", [] { return Mesh::CreatePlane(4, 2, 3); }, {4, 0, 2}},
      {"quad", [] { return Mesh::CreateQuad(1, 2); }, {1, 2, 0}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto mesh = c.make();
    const MeshData& d = mesh->data();
    ASSERT_FALSE(d.indices.empty());
    ASSERT_EQ(d.indices.size() % 3, 0u);
    ASSERT_EQ(d.normals.size(), d.vertices.size());
    ASSERT_EQ(d.uvs.size(), d.vertices.size());
    ASSERT_EQ(d.subMeshes.size(), 1u);
    EXPECT_EQ(d.subMeshes[0].indexCount, d.indices.size());
    for (uint32_t i : d.indices) ASSERT_LT(i, d.vertices.size());
    for (const Vector3& n : d.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
    int inward = 0;
    for (size_t t = 0; t < d.indices.size(); t += 3) {
      const Vector3& a = d.vertices[d.indices[t]];
      Vector3 face = glm::cross(d.vertices[d.indices[t + 1]] - a, d.vertices[d.indices[t + 2]] - a);
      ASSERT_GT(glm::length(face), 0.0f) << "zero-area triangle " << t / 3;
      Vector3 avg = d.normals[d.indices[t]] + d.normals[d.indices[t + 1]] + d.normals[d.indices[t + 2]];
      if (glm::dot(face, avg) <= 0) ++inward;
    }
    EXPECT_EQ(inward, 0);
    EXPECT_TRUE(Near(mesh->bounds().size(), c.size, 1e-3f));
    EXPECT_TRUE(Near(mesh->bounds().center, {0, 0, 0}, 1e-3f));
  }
}

// A quad is seen from a camera that looks along +z at it: its face points at -z.
TEST(MeshTest, QuadFacesTheCameraLookingAlongForward) {
  auto quad = Mesh::CreateQuad(1, 1);
  for (const Vector3& n : quad->normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
}

// A composite puts each part where it says and its triangles into the part's slot.
TEST(MeshTest, CompositePlacesPartsIntoTheirSlots) {
  MeshPart seat;
  seat.shape = MeshShape::Box;
  seat.size = {1, 0.1f, 1};
  seat.position = {0, 0.5f, 0};
  MeshPart leg;
  leg.shape = MeshShape::Cylinder;
  leg.radius = 0.05f;
  leg.height = 0.5f;
  leg.position = {0.4f, 0.25f, 0.4f};
  leg.subMesh = 1;
  MeshPart back = seat;
  back.size = {1, 1, 0.1f};
  back.position = {0, 1.0f, 0.5f};
  back.rotation = {0, 90, 0};  // turned: now thin along x
  auto chair = Mesh::CreateComposite({seat, leg, back});

  ASSERT_EQ(chair->subMeshCount(), 2);
  auto box = Mesh::CreateBox({1, 1, 1});
  EXPECT_EQ(chair->subMeshes()[0].indexCount, 2 * box->indices().size()) << "seat and back";
  EXPECT_EQ(chair->subMeshes()[1].indexStart, chair->subMeshes()[0].indexCount);
  Bounds b = chair->bounds();
  EXPECT_TRUE(Near(b.min(), {-0.5f, 0, -0.5f}, 1e-3f));
  EXPECT_TRUE(Near(b.max(), {0.5f, 1.5f, 1.0f}, 1e-3f));
}

// Geometry from code keeps only whole triangles with existing corners, and fills normals.
TEST(MeshTest, CodeGeometryDropsBrokenTrianglesAndComputesNormals) {
  test::TempDataDir dir;
  LogCapture log;
  Mesh m;
  m.SetGeometry({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}}, {0, 1, 2, 0, 1, 7, 2});
  EXPECT_EQ(m.indices(), (std::vector<uint32_t>{0, 1, 2}));
  EXPECT_EQ(log.Count(LogLevel::Warning, "missing corners"), 1);
  for (const Vector3& n : m.normals()) EXPECT_TRUE(Near(n, {0, 0, -1}));
  EXPECT_TRUE(Near(m.bounds().size(), {1, 1, 0}));
  uint64_t v = m.version();
  m.MarkDirty();  // nothing to rebuild from: the geometry stays
  EXPECT_EQ(m.indices().size(), 3u);
  EXPECT_EQ(m.version(), v);
}

class RendererBoundsTest : public test::WorldTest {
 protected:
  RendererBoundsTest() { mesh = world->Service<AssetDatabase>().Add(Mesh::CreateBox({2, 1, 4})); }
  Asset* mesh;
};

struct PoseCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  Vector3 scale;
  Vector3 center, size;
};

// The world box moves, turns and grows with the object, and with its parent.
TEST_F(RendererBoundsTest, BoundsFollowTheTransform) {
  const PoseCase cases[] = {
      {"at rest", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {2, 1, 4}},
      {"moved", {3, 1, -2}, {0, 0, 0}, {1, 1, 1}, {3, 1, -2}, {2, 1, 4}},
      {"turned a quarter", {0, 0, 0}, {0, 90, 0}, {1, 1, 1}, {0, 0, 0}, {4, 1, 2}},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 3, 0.5f}, {0, 0, 0}, {4, 3, 2}},
      {"turned an eighth", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0},
       {3 * std::sqrt(2.0f), 1, 3 * std::sqrt(2.0f)}},
  };
  for (const PoseCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* go = GameObject::Create(c.name);
    auto* r = go->AddComponent<MeshRenderer>();
    r->mesh = static_cast<Mesh*>(mesh);
    go->transform()->SetPosition(c.position);
    go->transform()->SetEulerAngles(c.euler);
    go->transform()->SetLocalScale(c.scale);
    EXPECT_TRUE(Near(r->bounds().center, c.center));
    EXPECT_TRUE(Near(r->bounds().size(), c.size));
    EXPECT_TRUE(Near(r->localBounds().size(), {2, 1, 4}));
  }

  GameObject* parent = GameObject::Create("Shelf");
  GameObject* child = GameObject::Create("Box", parent->transform());
  auto* r = child->AddComponent<MeshRenderer>();
  r->mesh = static_cast<Mesh*>(mesh);
  child->transform()->SetLocalPosition({1, 0, 0});
  parent->transform()->SetPosition({0, 2, 0});
  parent->transform()->SetEulerAngles({0, 90, 0});
  EXPECT_TRUE(Near(r->bounds().center, {0, 2, -1}));
  EXPECT_TRUE(Near(r->bounds().size(), {4, 1, 2}));
}

// A skinned renderer's box rides on its root bone; a sprite's is its flat size.
TEST_F(RendererBoundsTest, SkinnedAndSpriteBounds) {
  GameObject* body = GameObject::Create("Body");
  GameObject* hips = GameObject::Create("Hips", body->transform());
  hips->transform()->SetLocalPosition({0, 1, 0});
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->sharedMesh = static_cast<Mesh*>(mesh);
  EXPECT_TRUE(Near(skin->bounds().center, {0, 0, 0}));
  skin->rootBone = hips->transform();
  EXPECT_TRUE(Near(skin->bounds().center, {0, 1, 0}));
  skin->localBoundsOverride = Bounds({0, 0, 0}, {1, 2, 1});
  body->transform()->SetPosition({5, 0, 0});
  EXPECT_TRUE(Near(skin->bounds().center, {5, 1, 0}));
  EXPECT_TRUE(Near(skin->bounds().size(), {1, 2, 1}));

  auto* sprite = GameObject::Create("Wire")->AddComponent<SpriteRenderer>();
  sprite->size = {3, 0.2f};
  sprite->transform()->SetPosition({0, 0, 1});
  EXPECT_TRUE(Near(sprite->bounds().size(), {3, 0.2f, 0}));
  EXPECT_TRUE(Near(sprite->bounds().center, {0, 0, 1}));
}

TEST(BoundsTest, EncapsulateContainsIntersects) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  b.Encapsulate(Vector3(3, 0, 0));
  EXPECT_TRUE(Near(b.min(), {-1, -1, -1}));
  EXPECT_TRUE(Near(b.max(), {3, 1, 1}));
  EXPECT_TRUE(b.Intersects(Bounds({3.5f, 0, 0}, {1, 1, 1})));
  EXPECT_FALSE(b.Intersects(Bounds({4.6f, 0, 0}, {1, 1, 1})));
}

}  // namespace
}  // namespace nk
