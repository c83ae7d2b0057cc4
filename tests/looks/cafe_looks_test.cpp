// The shipped café as a player sees its people: a customer seated on the shipped chair (hips on
// the seat, feet near the floor) in the café's skin colours, and the player's right fist
// thrown out by a punch and back.
#include <gtest/gtest.h>

#include <algorithm>

#include "characters/customer_npc_script.h"
#include "characters/looks/random_color_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/mesh_renderer.h"
#include "support/cafe_world.h"

namespace nk::test {
namespace {

class CafeLooksTest : public CafeWorldTest {};

TEST_F(CafeLooksTest, ACustomerSitsOnTheChairInTheCafesSkinColours) {
  ASSERT_NO_FATAL_FAILURE(BootCafe(3));
  Pc pc = BuildPc({0, 0, 5});
  ASSERT_NE(pc.set, nullptr);
  CustomerNPCScript* c = nullptr;
  ASSERT_TRUE(world->RunUntil(40 * 60, [&] { return (c = pc.set->customer.Get()) && c->state == CustomerState::OnPC; }));
  Seconds(1);  // into the pose

  // The seat's top: the top of the chair's lower collider.
  Transform* chair = pc.chair->transform();
  auto* seat = pc.chair->GetComponent<BoxCollider>();
  ASSERT_NE(seat, nullptr);
  const float seatTop = chair->TransformPoint(seat->center + Vector3(0, seat->size.y / 2, 0)).y;
  Transform* person = c->transform();
  Transform* hips = person->Find("Model/Hips");
  Transform* thigh = person->Find("Model/Hips/LegL/Thigh");
  Transform* shin = person->Find("Model/Hips/LegL/KneeL/Shin");
  ASSERT_TRUE(hips && thigh && shin);
  EXPECT_GT(hips->position().y, seatTop);
  EXPECT_LT(hips->position().y, seatTop + 0.12f) << "floating over the seat";
  // The thigh lies over the seat, within the chair's footprint.
  const Vector3 onChair = chair->InverseTransformPoint(thigh->position());
  EXPECT_LT(std::abs(onChair.x), seat->size.x / 2);
  EXPECT_LT(std::abs(onChair.z - seat->center.z), seat->size.z / 2 + 0.05f);
  // The shin hangs down to just over the floor.
  const float foot = shin->TransformPoint(Vector3(0, -0.46f, 0)).y - chair->position().y;
  EXPECT_GT(foot, -0.03f);
  EXPECT_LT(foot, 0.12f);

  RandomColorManager* palettes = gm->randomColorManager.Get();
  ASSERT_NE(palettes, nullptr) << "the café names its palettes";
  auto* face = person->Find("Model/Hips/Torso/Head/Face")->gameObject()->GetComponent<MeshRenderer>();
  const Color skin = face->EffectiveColor(0);
  EXPECT_NE(std::find(palettes->skinColors.begin(), palettes->skinColors.end(), skin), palettes->skinColors.end());
  // The hands follow the face.
  auto* forearm = person->Find("Model/Hips/Torso/ArmR/ElbowR/Forearm")->gameObject()->GetComponent<MeshRenderer>();
  EXPECT_EQ(forearm->EffectiveColor(1), skin);
}

TEST_F(CafeLooksTest, APunchThrowsTheRightFistOutAndBack) {
  ASSERT_NO_FATAL_FAILURE(BootCafe(3));
  ASSERT_NO_FATAL_FAILURE(FindPlayer());
  Transform* fist = player->transform()->Find("Hands/FistR");
  ASSERT_NE(fist, nullptr);
  Seconds(0.5f);
  const float rest = fist->localPosition().z;
  player->Punch();
  float reach = rest;
  for (int i = 0; i < 30; ++i) {
    Frames(1);
    reach = std::max(reach, fist->localPosition().z);
  }
  EXPECT_GT(reach, rest + 0.2f);
  Seconds(1);
  EXPECT_NEAR(fist->localPosition().z, rest, 0.02f);
}

}  // namespace
}  // namespace nk::test
