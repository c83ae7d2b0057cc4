// What the window shows of the walking view: the field-of-view setting reaches the projection
// the renderer uses at every value the settings offer, the near plane stays on the player's side
// of a wall walked into (straight, at an angle, into a corner) at every offered field of view and
// window shape, and outside a walker whose way crosses the player's, who goes round him.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "desktop_settings.h"
#include "gl_space.h"
#include "platform/core/layers.h"
#include "platform/nav/nav_mesh_agent.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/render/screen.h"
#include "support/cafe_world.h"
#include "view_settings.h"

namespace nk::desktop {
namespace {

class FirstPersonViewTest : public test::CafeWorldTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(BootCafe(3));
    ASSERT_NO_FATAL_FAILURE(FindPlayer());
    cam = Camera::main();
    ASSERT_NE(cam, nullptr);
  }
  void UseFieldOfView(float fov) {
    DesktopSettings s;
    s.fieldOfView = fov;
    ApplyViewSettings(*world, s);
    Frames(2);
  }
  // The near plane's four corners, where the view's edges leave the eye.
  std::vector<Vector3> NearCorners() const {
    std::vector<Vector3> out;
    for (float u : {0.0f, 1.0f})
      for (float v : {0.0f, 1.0f}) out.push_back(cam->ViewportToWorldPoint({u, v, cam->nearClipPlane}));
    return out;
  }
  // Whether anything solid lies between the eye and a corner of the near plane (the view then
  // shows what is behind it), or the eye itself is inside something.
  std::string NearPlaneCrossing(uint32_t mask) const {
    Vector3 eye = cam->transform()->position();
    if (Physics::CheckSphere(eye, 0.005f, mask)) return "the eye is inside something";
    for (const Vector3& c : NearCorners()) {
      Vector3 d = c - eye;
      RaycastHit h;
      if (Physics::Raycast(eye, d, glm::length(d), mask, &h))
        return "a corner of the near plane is past " + (h.gameObject() ? h.gameObject()->Path() : std::string("?"));
    }
    return "";
  }
  Camera* cam = nullptr;
};

TEST_F(FirstPersonViewTest, FieldOfViewSettingIsTheProjections) {
  Screen::SetResolution(1280, 720);
  for (float fov : {FIELD_OF_VIEW_RANGE.min, 60.0f, 100.0f, FIELD_OF_VIEW_RANGE.max}) {
    SCOPED_TRACE(fov);
    UseFieldOfView(fov);
    Matrix4 p = gl_space::ProjectionMatrix(*cam, 16.0f / 9.0f);
    EXPECT_NEAR(p[1][1], 1.0f / std::tan(fov * 0.5f * math::DEG2RAD), 1e-4f);
  }
  // The operator's desk keeps its own framing of the screen, and the walk back gets the setting.
  UseFieldOfView(100);
  player->ChangeCameraWarnet(true);
  Seconds(1.5f);
  float deskFov = cam->fieldOfView;
  EXPECT_NE(deskFov, 100.0f);
  player->ChangeCameraWarnet(false);
  Seconds(1.5f);
  EXPECT_NEAR(cam->fieldOfView, 100.0f, 1e-3f);
}

TEST_F(FirstPersonViewTest, NearPlaneStaysThisSideOfWallsAndPeople) {
  const uint32_t solid = Layers::GetMask({"Default", "Wall", "Ground"});
  struct Shape {
    int w, h;
  };
  struct Walk {
    const char* name;
    Vector3 from;
    float yaw, pitch;
  };
  // The back wall is at z 10, the left wall at x -6.
  const Walk walks[] = {
      {"straight into the back wall", {0, 0, 8}, 0, 0},
      {"at an angle along the back wall", {2, 0, 8}, 35, 10},
      {"into the back-left corner", {-4, 0, 8}, -45, -10},
  };
  for (Shape s : {Shape{1280, 720}, Shape{3840, 1080}}) {
    Screen::SetResolution(s.w, s.h);
    for (float fov : {60.0f, FIELD_OF_VIEW_RANGE.max}) {
      UseFieldOfView(fov);
      for (const Walk& w : walks) {
        SCOPED_TRACE(std::string(w.name) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h) + ", " +
                     std::to_string(fov) + " degrees");
        fpc->transform()->SetPosition(w.from);
        fpc->SetLookAngles(w.pitch, w.yaw);
        Physics::SyncTransforms();
        world->Service<InputSystem>().InjectAxis("Vertical", 1, 2.0f);
        Seconds(2.0f);
        EXPECT_EQ(NearPlaneCrossing(solid), "");
      }
    }
  }
}

// A walker sent to a goal behind the player standing in its way goes round him: it stays out
// of his body, so the near plane is never inside it, at the widest view the settings offer.
TEST_F(FirstPersonViewTest, AWalkerGoesRoundThePlayerAndStaysOutOfTheView) {
  Screen::SetResolution(3840, 1080);
  UseFieldOfView(FIELD_OF_VIEW_RANGE.max);
  fpc->transform()->SetPosition({0, 0, 5});
  fpc->SetLookAngles(0, 0);
  Physics::SyncTransforms();
  Frames(2);
  // Built as a customer is: a solid capsule on the walkers' layer, carried by its agent.
  GameObject* walker = GameObject::Create("Walker");
  walker->SetLayer(Layers::NameToLayer("People"));
  walker->transform()->SetPosition({0, 0, 8});
  auto* capsule = walker->AddComponent<CapsuleCollider>();
  capsule->center = {0, 0.85f, 0};
  capsule->radius = 0.25f;
  capsule->height = 1.7f;
  auto* body = walker->AddComponent<Rigidbody>();
  body->isKinematic = true;
  body->useGravity = false;
  auto* agent = walker->AddComponent<NavMeshAgent>();
  agent->speed = 1.6f;
  agent->radius = 0.3f;
  agent->height = 1.7f;
  const Vector3 goal(0, 0, 2);
  const uint32_t people = Layers::GetMask({"People"});
  std::string worst;
  float closest = 1e9f;
  const bool there = world->RunUntil(20 * 60, [&] {
    agent->SetDestination(goal);
    closest = std::min(closest, math::HorizontalDistance(walker->transform()->position(), Feet()));
    if (worst.empty()) worst = NearPlaneCrossing(people);
    return math::HorizontalDistance(walker->transform()->position(), goal) < 0.5f;
  });
  EXPECT_TRUE(there) << "walker at " << walker->transform()->position().x << " " << walker->transform()->position().z;
  EXPECT_EQ(worst, "");
  EXPECT_GT(closest, fpc->GetComponent<CharacterController>()->radius + capsule->radius)
      << "the walker went into the player's body";
  EXPECT_LT(math::HorizontalDistance(Feet(), {0, 0, 5}), 0.05f) << "the walker shoved the player";
}

}  // namespace
}  // namespace nk::desktop
