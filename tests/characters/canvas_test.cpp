// Floating canvases: the payment text in short form, and canvases that keep facing the camera.
#include <gtest/gtest.h>

#include "characters/customer_reaction_canvas_script.h"
#include "characters/npc_canvas_script.h"
#include "platform/core/game_object.h"
#include "platform/render/camera.h"
#include "support/test_world.h"

namespace nk::test {
namespace {

TEST(ConvertNumberTest, ShortFormsWithTwoDecimalsRoundingHalvesToEven) {
  struct Case {
    float num;
    const char* text;
  } cases[] = {
      {0, "0"},          {750, "750"},         {999, "999"},         {337.5f, "337.5"},
      {1000, "1K"},      {1500, "1.5K"},       {1125, "1.12K"},      {1375, "1.38K"},
      {1005, "1K"},      {999999, "1000K"},    {1000000, "1M"},      {2345678, "2.35M"},
      {1125000, "1.12M"}, {1375000, "1.38M"},  {1000000000, "1000M"},
  };
  for (const Case& c : cases) EXPECT_EQ(CustomerReactionCanvasScript::ConvertNumber(c.num), c.text) << c.num;
}

class FacingTest : public WorldTest {};

// Both kinds of floating canvas look at the point mirrored from the camera through themselves,
// so their face reads from the camera; a camera that arrives later is found.
TEST_F(FacingTest, CanvasesTurnTheirFaceToTheCamera) {
  GameObject* bubble = GameObject::Create("Bubble");
  bubble->transform()->SetPosition({2, 2, 5});
  bubble->AddComponent<NPCCanvasScript>();
  GameObject* reaction = GameObject::Create("Reaction");
  reaction->transform()->SetPosition({-3, 1.5f, 2});
  reaction->AddComponent<CustomerReactionCanvasScript>();
  Frames(2);  // no camera yet: nothing turns, nothing breaks

  GameObject* cam = GameObject::Create("Camera");
  cam->SetTag("MainCamera");
  cam->AddComponent<Camera>();
  cam->transform()->SetPosition({0, 1.7f, -2});
  for (Vector3 at : {Vector3(0, 1.7f, -2), Vector3(6, 3, 9)}) {
    cam->transform()->SetPosition(at);
    Frames(1);
    for (GameObject* go : {bubble, reaction}) {
      SCOPED_TRACE(go->name());
      Vector3 away = glm::normalize(go->transform()->position() - at);
      EXPECT_GT(glm::dot(go->transform()->forward(), away), 0.9999f);
    }
  }
}

}  // namespace
}  // namespace nk::test
