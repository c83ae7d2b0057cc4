// Camera rays, projections and the main-camera look-up.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/near.h"
#include "support/test_world.h"

namespace nk {
namespace {

using test::Near;

float AngleDeg(const Vector3& a, const Vector3& b) {
  return std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)) * math::RAD2DEG;
}

class CameraTest : public test::WorldTest {
 protected:
  CameraTest() {
    Screen::SetResolution(1600, 900);
    cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->fieldOfView = 60;
  }
  void Pose(const Vector3& p, const Vector3& euler) {
    cam->transform()->SetPosition(p);
    cam->transform()->SetEulerAngles(euler);
  }
  Camera* cam;
};

// The centre of the view looks along the camera's forward, whichever way it is turned.
TEST_F(CameraTest, CentreRayPointsAlongForward) {
  const Vector3 eulers[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {20, 45, 0}, {340, 300, 10}};
  for (const Vector3& e : eulers) {
    SCOPED_TRACE(testing::Message() << e.x << " " << e.y << " " << e.z);
    Pose({1, 1.7f, -3}, e);
    Vector3 fwd = cam->transform()->forward();
    Ray r = cam->ViewportPointToRay(Vector2(0.5f, 0.5f));
    EXPECT_TRUE(Near(r.direction, fwd));
    EXPECT_TRUE(Near(r.origin, cam->transform()->position() + fwd * cam->nearClipPlane));
    Ray s = cam->ScreenPointToRay(Vector2(800, 450));
    EXPECT_TRUE(Near(s.direction, fwd));
  }
}

// Edge and corner rays lie at the field-of-view angles from the centre.
TEST_F(CameraTest, EdgeAndCornerRaysLieAtTheFieldOfView) {
  Pose({0, 0, 0}, {0, 30, 0});
  Vector3 fwd = cam->transform()->forward();
  float halfV = 30.0f;
  float tanV = std::tan(halfV * math::DEG2RAD);
  float aspect = 1600.0f / 900.0f;
  float halfH = std::atan(tanV * aspect) * math::RAD2DEG;
  float corner = std::atan(std::sqrt(tanV * tanV * (1 + aspect * aspect))) * math::RAD2DEG;

  EXPECT_NEAR(AngleDeg(cam->ViewportPointToRay(Vector2(0.5f, 1)).direction, fwd), halfV, 1e-3f);
  EXPECT_NEAR(AngleDeg(cam->ViewportPointToRay(Vector2(1, 0.5f)).direction, fwd), halfH, 1e-3f);
  EXPECT_NEAR(AngleDeg(cam->ScreenPointToRay(Vector2(0, 0)).direction, fwd), corner, 1e-3f);
  EXPECT_NEAR(AngleDeg(cam->ScreenPointToRay(Vector2(1600, 900)).direction, fwd), corner, 1e-3f);
  // The top edge is up and the right edge is right of the view.
  EXPECT_GT(glm::dot(cam->ViewportPointToRay(Vector2(0.5f, 1)).direction, cam->transform()->up()), 0);
  EXPECT_GT(glm::dot(cam->ViewportPointToRay(Vector2(1, 0.5f)).direction, cam->transform()->right()), 0);
}

// A point on a screen ray projects back to the pixel it came from, and the matrices agree with
// the direct conversion.
TEST_F(CameraTest, WorldToScreenInvertsScreenPointToRay) {
  Pose({2, 1.5f, -4}, {15, 200, 5});
  const Vector2 pixels[] = {{800, 450}, {10, 20}, {1590, 880}, {400, 700}};
  Matrix4 clip = cam->projectionMatrix() * cam->viewMatrix();
  for (const Vector2& px : pixels) {
    SCOPED_TRACE(testing::Message() << px.x << "," << px.y);
    Ray r = cam->ScreenPointToRay(px);
    Vector3 world = r.GetPoint(7.5f);
    Vector3 back = cam->WorldToScreenPoint(world);
    EXPECT_NEAR(back.x, px.x, 1e-2f);
    EXPECT_NEAR(back.y, px.y, 1e-2f);
    EXPECT_GT(back.z, 0);
    Vector4 c = clip * Vector4(world, 1);
    Vector3 ndc = Vector3(c) / c.w;
    EXPECT_NEAR((ndc.x + 1) * 0.5f * 1600, px.x, 1e-1f);
    EXPECT_NEAR((ndc.y + 1) * 0.5f * 900, px.y, 1e-1f);
    EXPECT_GT(ndc.z, -1);
    EXPECT_LT(ndc.z, 1);
    EXPECT_TRUE(Near(cam->ScreenToWorldPoint(back), world, 1e-3f));
  }
  // The near and far planes map to the ends of the depth range.
  Vector3 fwd = cam->transform()->forward(), pos = cam->transform()->position();
  Vector4 n = clip * Vector4(pos + fwd * cam->nearClipPlane, 1);
  Vector4 f = clip * Vector4(pos + fwd * cam->farClipPlane, 1);
  EXPECT_NEAR(n.z / n.w, -1, 1e-4f);
  EXPECT_NEAR(f.z / f.w, 1, 1e-3f);
  EXPECT_LT(cam->WorldToScreenPoint(pos - fwd).z, 0) << "behind the camera";
}

// A camera drawing to the right half of the screen measures its pixels and aspect from that half.
TEST_F(CameraTest, ViewportRectAndAspect) {
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelWidth(), 800);
  EXPECT_EQ(cam->pixelHeight(), 900);
  EXPECT_NEAR(cam->aspect(), 800.0f / 900.0f, 1e-6f);
  Pose({0, 0, 0}, {0, 0, 0});
  EXPECT_TRUE(Near(cam->ScreenPointToRay(Vector2(1200, 450)).direction, {0, 0, 1}));
  EXPECT_TRUE(Near(cam->ScreenToViewportPoint({800, 0, 0}), {0, 0, 0}));
  cam->SetAspect(2);
  EXPECT_EQ(cam->aspect(), 2);
  cam->ResetAspect();
  Screen::SetResolution(0, -5);
  EXPECT_EQ(Screen::width(), 1);
  EXPECT_EQ(Screen::height(), 1);
}

TEST_F(CameraTest, OrthographicRaysAreParallel) {
  cam->orthographic = true;
  cam->orthographicSize = 2;
  Pose({0, 0, 0}, {0, 0, 0});
  Ray a = cam->ViewportPointToRay(Vector2(0, 1));
  EXPECT_TRUE(Near(a.direction, {0, 0, 1}));
  EXPECT_TRUE(Near(a.origin, {-2 * 1600.0f / 900.0f, 2, cam->nearClipPlane}));
  Vector3 back = cam->WorldToViewportPoint({0, 2, 10});
  EXPECT_NEAR(back.y, 1, 1e-5f);
  EXPECT_NEAR(back.z, 10, 1e-5f);
}

// Camera::main is the first enabled camera tagged "MainCamera", found again when it returns.
TEST_F(CameraTest, MainIsTheEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr) << "untagged";
  GameObject* other = GameObject::Create("Overlay");
  other->AddComponent<Camera>();
  cam->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_EQ(Camera::allCameras().size(), 2u);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  cam->SetEnabled(true);
  EXPECT_EQ(Camera::main(), cam);
  world->Destroy(cam->gameObject());
  Frames(1);
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_EQ(Camera::allCameras().size(), 1u);
}

}  // namespace
}  // namespace nk
