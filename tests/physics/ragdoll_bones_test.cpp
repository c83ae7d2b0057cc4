// Bones of a ragdoll: bodies held kinematic under a walking character, switched loose.
#include <gtest/gtest.h>

#include "physics_test_util.h"
#include "platform/physics/character_joint.h"
#include "platform/scene/layer_file.h"
#include <filesystem>

namespace nk::test {
namespace {

class RagdollBonesTest : public PhysicsTest {};

TEST_F(RagdollBonesTest, ALooseBoneUnderAKinematicCharacterLandsOnTheFloor) {
  LayerFile::Load(std::filesystem::path(NK_SOURCE_DATA_DIR) / "layers.json");
  Floor();
  GameObject* table = Object("Table", {0, 0.375f, 0});
  Box(table, {3, 0.75f, 3});
  GameObject* who = Object("Who", {0, 0.76f, 0});
  Body(who, true)->useGravity = false;
  GameObject* model = Object("Model", {0, 0, 0}, who->transform());
  GameObject* hips = Object("Hips", {0, 1, 0}, model->transform());
  hips->SetLayer(Layers::NameToLayer("Ragdoll"));
  Rigidbody* rb = Body(hips, true, 6);
  rb->detectCollisions = false;
  BoxCollider* box = Box(hips, {0.4f, 0.14f, 0.22f}, false, {0, 0.06f, 0});
  box->SetEnabled(false);
  GameObject* torso = Object("Torso", {0, 1, 0}, hips->transform());
  torso->SetLayer(Layers::NameToLayer("Ragdoll"));
  Rigidbody* rb2 = Body(torso, true, 10);
  rb2->detectCollisions = false;
  BoxCollider* box2 = Box(torso, {0.42f, 0.46f, 0.22f}, false, {0, 0.37f, 0});
  box2->SetEnabled(false);
  Step(5);
  box->SetEnabled(true);
  rb->isKinematic = false;
  rb->detectCollisions = true;
  box2->SetEnabled(true);
  rb2->isKinematic = false;
  rb2->detectCollisions = true;
  Step(100);
  EXPECT_GT(hips->transform()->position().y, 0.7f);
  EXPECT_GT(torso->transform()->position().y, 0.7f);
}

}  // namespace
}  // namespace nk::test
