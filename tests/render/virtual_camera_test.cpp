// The camera brain shows the enabled virtual camera with the highest priority and blends to it.
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/camera.h"
#include "platform/render/camera_brain.h"
#include "platform/render/virtual_camera.h"
#include "support/near.h"
#include "support/test_world.h"

namespace nk {
namespace {

using test::Near;

class VirtualCameraTest : public test::WorldTest {
 protected:
  VirtualCameraTest() {
    GameObject* go = GameObject::Create("Main Camera");
    cam = go->AddComponent<Camera>();
    brain = go->AddComponent<CameraBrain>();
    brain->blendStyle = CameraBlendStyle::Cut;
    brain->onCameraActivated.Add([this](VirtualCamera* in, VirtualCamera*) { activations.push_back(in); });
  }
  VirtualCamera* Vcam(const char* name, int priority, const Vector3& pos, float fov = 60) {
    auto* v = GameObject::Create(name)->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    v->transform()->SetPosition(pos);
    return v;
  }
  Vector3 CamPos() const { return cam->transform()->position(); }

  Camera* cam;
  CameraBrain* brain;
  std::vector<VirtualCamera*> activations;
};

// The walking view and the operator-screen view: enabling the higher one takes the view,
// disabling it hands the view back.
TEST_F(VirtualCameraTest, HighestPriorityEnabledCameraWinsAndDisablingHandsBack) {
  VirtualCamera* follow = Vcam("PlayerFollowCamera", 10, {0, 1.7f, 0}, 60);
  VirtualCamera* desk = Vcam("WarnetCamera", 20, {3, 1.2f, 4}, 40);
  desk->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
  EXPECT_TRUE(follow->isLive());
  EXPECT_TRUE(Near(CamPos(), {0, 1.7f, 0}));

  desk->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), desk);
  EXPECT_FALSE(follow->isLive());
  EXPECT_TRUE(Near(CamPos(), {3, 1.2f, 4}));
  EXPECT_EQ(cam->fieldOfView, 40);

  desk->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), follow);
  EXPECT_TRUE(Near(CamPos(), {0, 1.7f, 0}));
  EXPECT_EQ(cam->fieldOfView, 60);
  EXPECT_EQ(activations, (std::vector<VirtualCamera*>{follow, desk, follow}));

  // A deactivated object counts as disabled too; with none left the camera stays put.
  follow->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  EXPECT_TRUE(Near(CamPos(), {0, 1.7f, 0}));
}

// Among equal priorities the one enabled last wins; moving one to the top of its queue does too.
TEST_F(VirtualCameraTest, EqualPrioritiesGoToTheLatestEnabled) {
  VirtualCamera* a = Vcam("A", 10, {1, 0, 0});
  VirtualCamera* b = Vcam("B", 10, {2, 0, 0});
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  a->SetEnabled(false);
  a->SetEnabled(true);
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  b->MoveToTopOfPrioritySubqueue();
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  a->priority = 11;
  Frames(1);
  EXPECT_EQ(brain->ActiveVirtualCamera(), a) << "priority read each frame";
}

// A follow target carries the pose, with the offset in the target's axes; the brain moves the
// camera after LateUpdate, so it sees where the target ended the frame.
TEST_F(VirtualCameraTest, FollowTargetCarriesThePose) {
  GameObject* eye = GameObject::Create("PlayerCameraRoot");
  eye->transform()->SetPosition({5, 1.6f, 5});
  eye->transform()->SetEulerAngles({0, 90, 0});
  VirtualCamera* v = Vcam("Follow", 10, {0, 0, 0});
  v->follow = eye->transform();
  v->followOffset = {0, 0, -1};  // one metre behind
  Frames(1);
  EXPECT_TRUE(Near(CamPos(), {4, 1.6f, 5}));
  EXPECT_TRUE(Near(cam->transform()->forward(), {1, 0, 0}));

  GameObject* target = GameObject::Create("Screen");
  target->transform()->SetPosition({4, 1.6f, 10});
  v->lookAt = target->transform();
  Frames(1);
  EXPECT_TRUE(Near(cam->transform()->forward(), {0, 0, 1}));
}

// A blend takes its time with an ease: halfway through it is halfway there, then it arrives.
TEST_F(VirtualCameraTest, BlendMovesTheCameraOverTheBlendTime) {
  brain->blendStyle = CameraBlendStyle::EaseInOut;
  brain->blendTime = 1.0f;
  VirtualCamera* a = Vcam("A", 10, {0, 0, 0}, 60);
  Frames(1);
  EXPECT_TRUE(Near(CamPos(), {0, 0, 0})) << "the first camera is a cut";
  VirtualCamera* b = Vcam("B", 20, {10, 0, 0}, 30);
  (void)a;
  Frames(1);  // switches; the first blend step is this frame's
  EXPECT_TRUE(brain->IsBlending());
  Frames(29);  // 0.5 s into the blend
  EXPECT_NEAR(CamPos().x, 5.0f, 1e-3f);
  EXPECT_NEAR(cam->fieldOfView, 45.0f, 1e-3f);
  Frames(31);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_TRUE(Near(CamPos(), {10, 0, 0}));
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
}

// With the time scale at zero a brain that ignores it still blends; one that does not waits.
TEST_F(VirtualCameraTest, BlendTimeFollowsTheTimeScaleUnlessIgnored) {
  brain->blendStyle = CameraBlendStyle::Linear;
  brain->blendTime = 1.0f;
  Vcam("A", 10, {0, 0, 0});
  Frames(1);
  Vcam("B", 20, {10, 0, 0});
  Time::SetTimeScale(0);
  Frames(30);
  EXPECT_NEAR(CamPos().x, 0.0f, 1e-4f);
  brain->ignoreTimeScale = true;
  Frames(30);
  EXPECT_NEAR(CamPos().x, 5.0f, 1e-3f);
}

}  // namespace
}  // namespace nk
