// The one conversion from scene space to GL space: round trips, rotations, model matrices and
// camera matrices that put every point where the engine's own camera says it is.
#include <gtest/gtest.h>

#include <memory>

#include "gl_space.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/screen.h"
#include "support/near.h"
#include "support/test_world.h"

namespace nk::desktop {
namespace {

using test::Near;

Vector3 Apply(const Matrix4& m, const Vector3& p) { return Vector3(m * Vector4(p, 1)); }

// Yaws at the four compass points and the sun's rough angles at 6, 12 and 18 o'clock, with
// pitches looking down and up and a roll.
const Vector3 EULERS[] = {{0, 0, 0},  {0, 90, 0},  {0, 180, 0},  {0, 270, 0},  {15, 0, 0},
                          {345, 90, 0}, {0, 0, 30}, {10, 200, 350}, {90, 0, 0}, {45, 30, 0}, {270, 180, 0}};

TEST(GlSpaceTest, ConversionsRoundTripAndMirrorOnlyDepth) {
  const Vector3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4.5f, 0.25f, -7}, {1e4f, -1e-3f, 5e3f}};
  for (const Vector3& p : points) {
    EXPECT_TRUE(Near(gl_space::FromGl(gl_space::ToGl(p)), p));
    EXPECT_TRUE(Near(gl_space::ToGl(p), Vector3(p.x, p.y, -p.z)));
  }
  for (const Vector3& e : EULERS) {
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    Quaternion q = math::Euler(e);
    Quaternion back = gl_space::FromGl(gl_space::ToGl(q));
    EXPECT_NEAR(std::fabs(glm::dot(back, q)), 1.0f, 1e-5f);
    Matrix4 m = glm::translate(Matrix4(1.0f), Vector3(1, 2, 3)) * glm::mat4_cast(q) * glm::scale(Matrix4(1.0f), Vector3(2, 1, 0.5f));
    Matrix4 mb = gl_space::FromGl(gl_space::ToGl(m));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(Near(mb[c], m[c]));
  }
}

// A converted rotation turns a converted vector to where the scene rotation turns the vector;
// as a matrix it is the converted matrix. Left-handed turns stay the turns they were: a yaw
// of 90 takes the scene's forward to its right, which is +x in GL as well.
TEST(GlSpaceTest, RotationsCommuteWithTheConversion) {
  const Vector3 vectors[] = {math::Forward(), math::Up(), math::Right(), {0.3f, -0.5f, 0.8f}};
  for (const Vector3& e : EULERS) {
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    Quaternion q = math::Euler(e);
    for (const Vector3& v : vectors) EXPECT_TRUE(Near(gl_space::ToGl(q) * gl_space::ToGl(v), gl_space::ToGl(q * v)));
    Matrix4 a = glm::mat4_cast(gl_space::ToGl(q)), b = gl_space::ToGl(glm::mat4_cast(q));
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(Near(a[c], b[c]));
  }
  EXPECT_TRUE(Near(gl_space::ToGl(math::Euler(0, 90, 0)) * gl_space::ToGl(math::Forward()), Vector3(1, 0, 0)));
  // Scene forward is GL's -z.
  EXPECT_TRUE(Near(gl_space::ToGl(math::Forward()), Vector3(0, 0, -1)));
}

class GlCameraTest : public test::WorldTest {
 protected:
  GlCameraTest() {
    Screen::SetResolution(1280, 720);
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
  }
  Camera* cam;
};

// Nested, turned and scaled objects land at the same GL point either way.
TEST_F(GlCameraTest, ModelMatrixOfANestedTransform) {
  GameObject* parent = GameObject::Create("Parent");
  parent->transform()->SetPosition({2, 0, 5});
  parent->transform()->SetEulerAngles({0, 90, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* child = GameObject::Create("Child", parent->transform());
  child->transform()->SetLocalPosition({0, 1, 1});
  child->transform()->SetLocalEulerAngles({30, 0, 10});
  const Vector3 locals[] = {{0, 0, 0}, {1, 0, 0}, {0, 0.5f, -2}};
  for (const Vector3& p : locals) {
    Vector3 world = Apply(child->transform()->localToWorldMatrix(), p);
    EXPECT_TRUE(Near(Apply(gl_space::ModelMatrix(*child->transform()), gl_space::ToGl(p)), gl_space::ToGl(world)));
  }
}

// The GL view and projection put every point at the clip position the engine's camera gives it,
// so world rays, UI placement and the picture agree; the eye looks down GL's -z.
TEST_F(GlCameraTest, ViewAndProjectionMatchTheEnginesCamera) {
  const Vector3 points[] = {{0, 1, 5}, {3, -1, 12}, {-2, 2, 1.5f}, {10, 0, -8}};
  for (bool ortho : {false, true}) {
    cam->orthographic = ortho;
    for (const Vector3& e : EULERS) {
      SCOPED_TRACE(testing::Message() << (ortho ? "ortho " : "persp ") << e.x << " " << e.y << " " << e.z);
      cam->transform()->SetPosition({1, 1.7f, -3});
      cam->transform()->SetEulerAngles(e);
      Matrix4 lh = cam->projectionMatrix() * cam->viewMatrix();
      Matrix4 gl = gl_space::ProjectionMatrix(*cam) * gl_space::ViewMatrix(*cam);
      for (const Vector3& p : points) EXPECT_TRUE(Near(gl * Vector4(gl_space::ToGl(p), 1), lh * Vector4(p, 1)));
      Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 5.0f;
      EXPECT_TRUE(Near(Apply(gl_space::ViewMatrix(*cam), gl_space::ToGl(ahead)), Vector3(0, 0, -5)));
      // A point in front lands where WorldToViewportPoint says.
      Vector3 p = cam->transform()->position() + cam->transform()->rotation() * Vector3(0.5f, -0.3f, 4);
      Vector4 clip = gl * Vector4(gl_space::ToGl(p), 1);
      Vector3 vp = cam->WorldToViewportPoint(p);
      EXPECT_NEAR((clip.x / clip.w + 1) * 0.5f, vp.x, 1e-4f);
      EXPECT_NEAR((clip.y / clip.w + 1) * 0.5f, vp.y, 1e-4f);
    }
  }
}

// A face seen from its front winds clockwise on the screen, which is what the renderer culls by.
TEST_F(GlCameraTest, FrontFacesWindClockwiseOnScreen) {
  std::unique_ptr<Mesh> quad = Mesh::CreateQuad(1, 1);  // faces -z
  std::unique_ptr<Mesh> box = Mesh::CreateBox({1, 1, 1});
  cam->transform()->SetPosition({0, 0, -3});
  cam->transform()->SetEulerAngles({0, 0, 0});
  Matrix4 clip = gl_space::ProjectionMatrix(*cam) * gl_space::ViewMatrix(*cam);
  auto area = [&](const Mesh& m, size_t tri) {
    Vector2 s[3];
    for (int k = 0; k < 3; ++k) {
      Vector4 c = clip * Vector4(gl_space::ToGl(m.vertices()[m.indices()[tri * 3 + static_cast<size_t>(k)]]), 1);
      s[k] = Vector2(c) / c.w;
    }
    return (s[1].x - s[0].x) * (s[2].y - s[0].y) - (s[2].x - s[0].x) * (s[1].y - s[0].y);
  };
  for (size_t t = 0; t < quad->indices().size() / 3; ++t) EXPECT_LT(area(*quad, t), 0) << "quad triangle " << t;
  // The box's faces towards the camera (normal -z) are clockwise, the far ones counter-clockwise.
  for (size_t t = 0; t < box->indices().size() / 3; ++t) {
    Vector3 n = box->normals()[box->indices()[t * 3]];
    if (n.z < -0.5f) {
      EXPECT_LT(area(*box, t), 0) << "near face " << t;
    } else if (n.z > 0.5f) {
      EXPECT_GT(area(*box, t), 0) << "far face " << t;
    }
  }
}

}  // namespace
}  // namespace nk::desktop
