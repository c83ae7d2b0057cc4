// Throwing: the pitch limit, the blocking ray, where the thrown object ends up and which layers
// it gets back, also when a pickup follows in the same frame.
#include "player/hands_fixture.h"
#include "player/pickables_script.h"
#include "platform/physics/sphere_collider.h"

namespace nk::test {
namespace {

class ThrowTest : public HandsTest {};

TEST_F(ThrowTest, PitchDecidesWhetherTheObjectLeavesTheHands) {
  struct Case {
    float pitch;  // positive looks down
    bool thrown;
  };
  const Case cases[] = {{0, true}, {60, true}, {61, false}, {85, false}, {-40, true}};
  float x = -3;
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch));
    GameObject* keyboard = Spawn("keyboard-1", {x, 0, 5});
    x += 1.5f;
    Frames(10);
    ASSERT_TRUE(PickUp(keyboard));
    fpc->SetLookAngles(c.pitch, 0);
    Press("Throw");
    EXPECT_EQ(!IsHolding(), c.thrown);
    if (!c.thrown) {
      // Refused silently: still held, the ghost still shown, nothing heard.
      EXPECT_TRUE(placer->ghostObjInstance);
      EXPECT_EQ(Plays("throw"), 0);
      // Level again, it goes.
      fpc->SetLookAngles(0, 0);
      Press("Throw");
      EXPECT_FALSE(IsHolding());
    }
    world->Service<AudioSystem>().ClearLog();
  }
}

TEST_F(ThrowTest, SomethingWithinAMetreInFrontBlocksTheThrow) {
  GameObject* chair = Spawn("chair-1", {0, 0, 8});
  Frames(10);
  ASSERT_TRUE(PickUp(chair));
  // The back wall's face is at z 10: 0.7 m ahead of the eye.
  Stand({0, 0, 9.3f});
  Frames(1);
  Press("Throw");
  EXPECT_TRUE(IsHolding());
  EXPECT_EQ(player->heldObj.Get(), chair);
  EXPECT_TRUE(placer->ghostObjInstance) << "the ghost stays while the throw is refused";
  EXPECT_TRUE(player->throwRayHit.collider);

  Stand({0, 0, 8.5f});
  Frames(1);
  Press("Throw");
  EXPECT_FALSE(IsHolding());
  Frames(2);
  EXPECT_FALSE(placer->ghostObjInstance) << "a throw removes the ghost";
  EXPECT_EQ(chair->transform()->parent(), gm->WarnetItemParent.Get());
  EXPECT_EQ(Plays("throw"), 1);
}

// A ball with two direct children and a grandchild, each on its own layer.
GameObject* Ball(World& w, const Vector3& at) {
  GameObject* ball = w.CreateGameObject("Ball");
  ball->SetTag("BasketBall");
  ball->SetLayer(Layers::NameToLayer("Pickables"));
  ball->transform()->SetPosition(at);
  ball->AddComponent<SphereCollider>()->radius = 0.12f;
  ball->AddComponent<Rigidbody>();
  ball->AddComponent<PickablesScript>()->positionOnCam = {0, -0.2f, 0.6f};
  GameObject* seam = w.CreateGameObject("Seam", ball->transform());
  seam->SetLayer(Layers::NameToLayer("Ignore Raycast"));
  GameObject* label = w.CreateGameObject("Label", ball->transform());
  label->SetLayer(Layers::NameToLayer("InteractableNPC"));
  GameObject* logo = w.CreateGameObject("Logo", label->transform());
  logo->SetLayer(Layers::NameToLayer("Wall"));
  return ball;
}

TEST_F(ThrowTest, ABallGoesToTheRootWithDefaultLayersAndOtherObjectsGetTheirOwnBack) {
  GameObject* ball = Ball(*world, {0, 0.12f, 4.5f});
  GameObject* keyboard = Spawn("keyboard-1", {2, 0, 4.5f});
  GameObject* keyboardPart = world->CreateGameObject("Cable", keyboard->transform());
  keyboardPart->SetLayer(Layer("Ignore Raycast"));
  Frames(10);

  ASSERT_TRUE(PickUp(ball));
  Transform* seam = ball->transform()->GetChild(0);
  Transform* label = ball->transform()->GetChild(1);
  Transform* logo = label->GetChild(0);
  // While held: the ball and its direct children touch nothing; deeper ones keep their layer.
  EXPECT_EQ(ball->layer(), Layer("NonCollision"));
  EXPECT_EQ(seam->gameObject()->layer(), Layer("NonCollision"));
  EXPECT_EQ(label->gameObject()->layer(), Layer("NonCollision"));
  EXPECT_EQ(logo->gameObject()->layer(), Layer("Wall"));
  Press("Throw");
  ASSERT_FALSE(IsHolding());
  EXPECT_EQ(ball->transform()->parent(), nullptr);
  Frames(3);
  EXPECT_EQ(ball->layer(), Layer("Default"));
  EXPECT_EQ(seam->gameObject()->layer(), Layer("Default"));
  EXPECT_EQ(label->gameObject()->layer(), Layer("Default"));
  EXPECT_EQ(logo->gameObject()->layer(), Layer("Wall"));
  EXPECT_FALSE(ball->GetComponent<Rigidbody>()->isKinematic);

  ASSERT_TRUE(PickUp(keyboard));
  Press("Throw");
  ASSERT_FALSE(IsHolding());
  Frames(3);
  EXPECT_EQ(keyboard->transform()->parent(), gm->WarnetItemParent.Get());
  EXPECT_EQ(keyboard->layer(), Layer("Pickables"));
  EXPECT_EQ(keyboardPart->layer(), Layer("Ignore Raycast"));
}

TEST_F(ThrowTest, APickupInTheFrameOfAThrowKeepsEachObjectsOwnLayers) {
  // The thrown keyboard has a child on one layer, the next pickup a child on another: a list
  // shared between the two would hand the keyboard the mouse's layers.
  GameObject* keyboard = Spawn("keyboard-1", {0, 0, 4.5f});
  world->CreateGameObject("Cable", keyboard->transform())->SetLayer(Layer("Ignore Raycast"));
  GameObject* mouse = Spawn("mouse-1", {0, 0, 6.0f});
  world->CreateGameObject("Wheel", mouse->transform())->SetLayer(Layer("InteractableNPC"));
  Frames(10);
  ASSERT_TRUE(PickUp(keyboard));

  // Throw and interact in one frame, aiming past the thrown keyboard at the mouse.
  Stand({0, 0, 4.6f});
  AimAt(CentreOf(mouse));
  auto& touch = world->Service<InputSystem>().touch();
  touch.Tap("Throw");
  touch.Tap("Interact");
  Frames(1);
  ASSERT_EQ(player->heldObj.Get(), mouse) << "the pickup right after the throw";
  Frames(3);
  EXPECT_EQ(keyboard->layer(), Layer("Pickables"));
  EXPECT_EQ(keyboard->transform()->GetChild(0)->gameObject()->layer(), Layer("Ignore Raycast"));
  EXPECT_EQ(mouse->layer(), Layer("NonCollision")) << "the mouse is still in the hands";

  ASSERT_TRUE(world->RunUntil(60, [&] { return player->canThrow; }));
  fpc->SetLookAngles(0, 0);
  Press("Throw");
  Frames(3);
  EXPECT_EQ(mouse->layer(), Layer("Pickables"));
  EXPECT_EQ(mouse->transform()->GetChild(0)->gameObject()->layer(), Layer("InteractableNPC"));
}

}  // namespace
}  // namespace nk::test
