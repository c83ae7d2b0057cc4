// The shipped people in their poses: strides that swing (wider when running), sitting with the
// hips on the seat and the legs bent, the watch and fight poses, the recoil of a blow — and the
// uniformed and rich customers in their own clothes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

#include "characters/character_pose.h"
#include "platform/animation/animator.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/transform.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/content_loader.h"
#include "platform/scene/layer_file.h"
#include "platform/scene/template_registry.h"
#include "support/test_world.h"

namespace nk {
namespace {

// Which way a limb hangs from its pivot, in the world.
Vector3 Hanging(const Transform* pivot) { return pivot->rotation() * Vector3(0, -1, 0); }

class PoseTest : public test::WorldTest {
 protected:
  PoseTest() {
    const std::filesystem::path data = NK_SOURCE_DATA_DIR;
    LoadResult r = LayerFile::Load(data / "layers.json");
    ContentLoader content(*world);
    for (const char* folder : {"templates/people", "assets/people"})
      for (const auto& e : std::filesystem::directory_iterator(data / folder)) {
        const std::string name = std::string(folder) + "/" + e.path().filename().string();
        if (folder[0] == 't') content.AddTemplateText(test::ReadShippedFile(name), name);
        else content.AddAssetsText(test::ReadShippedFile(name), name);
      }
    r.Append(content.Load());
    EXPECT_TRUE(r.ok()) << r.Text();
  }
  ~PoseTest() override {
    world.reset();
    Layers::Reset();
  }
  // A shipped person standing at the origin with its own behaviour switched off, so the test
  // alone drives its animator and its motion.
  void Make(const std::string& templ) {
    GameObject* t = world->Service<TemplateRegistry>().Find(templ);
    ASSERT_NE(t, nullptr) << templ;
    person = world->Instantiate(t, Vector3(0, 0, 0), math::Identity());
    for (const auto& c : person->components())
      if (c->TypeName() == "CustomerNPCScript" || c->TypeName() == "BocahNPCScript" || c->TypeName() == "GuruNPCScript" ||
          c->TypeName() == "NavMeshAgent")
        c->SetEnabled(false);
    anim = person->GetComponent<Animator>();
    pose = person->GetComponent<CharacterPose>();
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(pose, nullptr);
    Frames(1);
  }
  Transform* Part(const char* path) const {
    Transform* t = person->transform()->Find(path);
    EXPECT_NE(t, nullptr) << path;
    return t;
  }
  // Frames of `seconds`, the person moving forward at `speed` m/s.
  void Move(float seconds, float speed, const std::function<void()>& eachFrame = {}) {
    const int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
      person->transform()->Translate(Vector3(0, 0, speed / 60));
      Frames(1);
      if (eachFrame) eachFrame();
    }
  }
  // The widest forward and backward swing of the left thigh over `seconds`, in degrees.
  std::pair<float, float> ThighSwing(float seconds, float speed) {
    Transform* leg = Part("Model/Hips/LegL");
    float forward = 0, back = 0;
    Move(seconds, speed, [&] {
      const Vector3 d = Hanging(leg);
      const float angle = glm::degrees(std::atan2(d.z, -d.y));
      forward = std::max(forward, angle);
      back = std::max(back, -angle);
    });
    return {forward, back};
  }
  float HipHeight() const { return person->transform()->InverseTransformPoint(Part("Model/Hips")->position()).y; }

  GameObject* person = nullptr;
  Animator* anim = nullptr;
  CharacterPose* pose = nullptr;
};

// Walkers swing both legs forward and back; runners swing wider. Every walking template shares
// the pose.
TEST_F(PoseTest, WalkingLegsSwingAndRunningSwingsWider) {
  for (const char* templ : {"Customer", "Bocah", "Guru"}) {
    SCOPED_TRACE(templ);
    ASSERT_NO_FATAL_FAILURE(Make(templ));
    anim->SetBool("Moving", true);
    anim->SetFloat("Speed", 0);
    const auto [walkForward, walkBack] = ThighSwing(2, 1.6f);
    EXPECT_EQ(anim->currentStateName(), "walk");
    EXPECT_GT(walkForward, 12);
    EXPECT_GT(walkBack, 12);
    anim->SetFloat("Speed", 1);
    const auto [runForward, runBack] = ThighSwing(2, 3.5f);
    EXPECT_EQ(anim->currentStateName(), "run");
    EXPECT_GT(runForward, walkForward + 8);
    EXPECT_GT(runBack, walkBack + 8);
    person->SetActive(false);
  }
}

// The state decides the pose, and a change of state changes it: sitting lowers the hips to the
// seat with the thighs forward and the shins down; standing up straightens the legs again.
TEST_F(PoseTest, SittingLowersTheHipsAndBendsTheLegsUntilTheCharacterStandsUp) {
  ASSERT_NO_FATAL_FAILURE(Make("Customer"));
  const float standingHips = HipHeight();
  EXPECT_NEAR(standingHips, 0.86f, 0.02f);
  Transform* thigh = Part("Model/Hips/LegR");
  Transform* shin = Part("Model/Hips/LegR/KneeR");

  anim->SetBool("Sit", true);
  Move(1, 0);
  EXPECT_EQ(anim->currentStateName(), "sit");
  EXPECT_NEAR(HipHeight(), pose->sitHipHeight, 0.02f);
  EXPECT_GT(Hanging(thigh).z, 0.95f) << "thighs point forward";
  EXPECT_LT(Hanging(shin).y, -0.95f) << "shins hang down";

  anim->SetBool("Sit", false);
  Move(1, 0);
  EXPECT_EQ(anim->currentStateName(), "idle");
  EXPECT_NEAR(HipHeight(), standingHips, 0.02f);
  EXPECT_LT(Hanging(thigh).y, -0.98f);
  EXPECT_LT(Hanging(shin).y, -0.98f);
}

// Watching: hands come to the hips, elbows out; fighting: the fists go up and forward and punch.
TEST_F(PoseTest, WatchingAndFightingPutTheArmsWhereTheyBelong) {
  ASSERT_NO_FATAL_FAILURE(Make("Bocah"));
  Transform* hand = Part("Model/Hips/Torso/ArmL/ElbowL/Forearm");
  Transform* shoulder = Part("Model/Hips/Torso/ArmL");
  auto local = [&](const Transform* t) { return person->transform()->InverseTransformPoint(t->TransformPoint({0, -0.3f, 0})); };
  const Vector3 restHand = local(hand);

  anim->SetBool("Nonton", true);
  Move(1, 0);
  EXPECT_EQ(anim->currentStateName(), "watch");
  const Vector3 onHip = local(hand);
  EXPECT_GT(onHip.x, restHand.x + 0.02f) << "the hand comes in towards the body";
  EXPECT_GT(onHip.y, restHand.y + 0.05f) << "up to the hip";
  EXPECT_LT(person->transform()->InverseTransformPoint(Part("Model/Hips/Torso/ArmL/ElbowL")->position()).x,
            person->transform()->InverseTransformPoint(shoulder->position()).x)
      << "the elbow sticks out";

  anim->SetBool("Nonton", false);
  anim->SetBool("Berantem", true);
  Move(0.5f, 0);
  float reach = 0, lowest = 10;
  Move(1.5f, 0, [&] {
    const Vector3 fist = local(hand);
    reach = std::max(reach, fist.z);
    lowest = std::min(lowest, fist.y);
  });
  EXPECT_EQ(anim->currentStateName(), "fight");
  EXPECT_GT(reach, 0.2f * 0.72f) << "the punch reaches out";
  EXPECT_GT(lowest, restHand.y + 0.2f) << "the fists stay up";
}

// A blow throws the head and torso back for a moment; then the pose of the state returns.
TEST_F(PoseTest, ABlowThrowsTheTorsoBackForAMoment) {
  ASSERT_NO_FATAL_FAILURE(Make("Customer"));
  Transform* torso = Part("Model/Hips/Torso");
  Move(0.5f, 0);
  const float upright = (torso->rotation() * Vector3(0, 1, 0)).z;
  pose->Hit();
  float leanBack = 0;
  Move(0.2f, 0, [&] { leanBack = std::min(leanBack, (torso->rotation() * Vector3(0, 1, 0)).z); });
  EXPECT_LT(leanBack, upright - 0.12f);
  Move(1, 0);
  EXPECT_NEAR((torso->rotation() * Vector3(0, 1, 0)).z, upright, 0.05f);
}

// The uniformed and the rich keep their own clothes whatever the outfit palettes say, sleeves
// and legs included, and wear no cap; the rich one wears his gold hat.
TEST_F(PoseTest, UniformsAndTheRichCustomersGoldStayAsTheyAre) {
  struct Case {
    const char* templ;
    const char* shirt;
    const char* trousers;
    bool goldHat;
  };
  for (const Case& c : {Case{"CustomerSultan", "#D4AF37", "#26262B", true}, Case{"CustomerSMP", "#F4F4F0", "#1F2F5C", false}}) {
    SCOPED_TRACE(c.templ);
    for (int visit = 0; visit < 4; ++visit) {
      ASSERT_NO_FATAL_FAILURE(Make(c.templ));
      Frames(1);
      Color shirt, trousers;
      ASSERT_TRUE(ParseHtmlColor(c.shirt, shirt));
      ASSERT_TRUE(ParseHtmlColor(c.trousers, trousers));
      auto shown = [&](const char* path, int slot) {
        Transform* t = Part(path);
        return t ? t->gameObject()->GetComponent<MeshRenderer>()->EffectiveColor(slot) : Color::Clear();
      };
      EXPECT_EQ(shown("Model/Hips/Torso/Body", 0), shirt);
      EXPECT_EQ(shown("Model/Hips/Torso/Body", 1), trousers);
      EXPECT_EQ(shown("Model/Hips/Torso/ArmL/Sleeve", 0), shirt);
      EXPECT_EQ(shown("Model/Hips/LegR/KneeR/Shin", 0), trousers);
      for (Transform* cap : Part("Model/Hips/Torso/Head/Headwear")->children()) EXPECT_FALSE(cap->gameObject()->activeSelf());
      auto* hat = Part("Model/Hips/Torso/Head/Crown")->gameObject()->GetComponent<MeshRenderer>();
      EXPECT_EQ(hat->enabled(), c.goldHat);
      person->SetActive(false);
    }
  }
}

// Headless nobody sees the people: their limbs stay still, but limbs that carry colliders (the
// bomber's) are still posed, since they touch the world. Seen again, a walker swings at once.
TEST_F(PoseTest, UnseenPosesTurnNoLimbButThoseWithCollidersAndComeBackWhenSeen) {
  struct Restore {
    ~Restore() { CharacterPose::SetPosesSeen(true); }
  } restore;
  auto swing = [&](float seconds) {
    Transform* leg = pose->legL.Get();
    EXPECT_NE(leg, nullptr);
    float widest = 0;
    if (!leg) return widest;
    Move(seconds, 1.6f, [&] {
      const Vector3 d = Hanging(leg);
      widest = std::max(widest, std::fabs(glm::degrees(std::atan2(d.z, -d.y))));
    });
    return widest;
  };
  for (const char* templ : {"Customer", "Bomber"}) {
    SCOPED_TRACE(templ);
    ASSERT_NO_FATAL_FAILURE(Make(templ));
    for (const auto& c : person->components())
      if (c->TypeName() == "BomberNPCScript") c->SetEnabled(false);
    anim->SetBool("Moving", true);
    anim->SetFloat("Speed", 0);
    CharacterPose::SetPosesSeen(false);
    const float unseen = swing(2);
    if (std::string(templ) == "Bomber") EXPECT_GT(unseen, 12);
    else EXPECT_LT(unseen, 1);
    CharacterPose::SetPosesSeen(true);
    EXPECT_GT(swing(1), 12);
    person->SetActive(false);
  }
}

}  // namespace
}  // namespace nk
