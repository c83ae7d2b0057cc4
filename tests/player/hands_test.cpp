// The hands in the shipped café: the pickup's tweens and the crosshair's colours, the punch's
// animation moments and what a blow does to each kind of target (the one-punch skill from the
// shop included), the three views with their cursor rules, and the head bob's setting.
#include <cmath>
#include <functional>
#include <string>

#include "computers/op_warnet_screen_script.h"
#include "core/build_item.h"
#include "core/data_manager.h"
#include "platform/animation/animator.h"
#include "platform/render/renderer.h"
#include "platform/render/virtual_camera.h"
#include "platform/input/input.h"
#include "platform/ui/image.h"
#include "player/head_bob.h"
#include "player/hands_fixture.h"
#include "player/pickables_script.h"
#include "shop/shop_instance.h"
#include "shop/shop_item_unlockable.h"

namespace nk::test {
namespace {

class HandsMotionTest : public HandsTest {
 protected:
  // A still target the punch can reach, tagged `tag`, a metre in front of the player at (0,0,4).
  GameObject* Target(const char* tag) {
    GameObject* t = world->CreateGameObject(std::string("Target-") + tag);
    t->SetTag(tag);
    t->SetLayer(Layer("InteractableNPC"));
    t->transform()->SetPosition({0, 1.2f, 5.2f});
    t->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
    return t;
  }
  int HitEffects() const {
    int n = 0;
    for (Transform* t : world->ActiveScene()->roots())
      if (t->gameObject()->name().rfind("PunchHit", 0) == 0) ++n;
    return n;
  }
  float HandsY() const { return player->handsAnim->transform()->localPosition().y; }
};

// Carried, every shipped object that can be picked up keeps the middle of the view free: all of
// it lies below the line of sight by the player's clear angle, at every offered field of view,
// so neither the crosshair nor the ghost growing up from the aim point is behind it.
TEST_F(HandsMotionTest, HeldObjectsLeaveTheMiddleOfTheViewFree) {
  ASSERT_GT(player->heldObjClearAngle, 0.0f);
  const char* items[] = {"table-1", "chair-1", "monitor-1", "keyboard-1", "tower-1", "mouse-1",
                         "table-3", "monitor-3", "chair-3", "dekor-sofa", "dekor-fridge", "dekor-arcade", "dekor-clock", "dekor-plant"};
  for (const char* id : items) {
    SCOPED_TRACE(id);
    BuildItem* b = DataManager::Instance()->GetBuildItemTemplate(id);
    if (!b) {
      ADD_FAILURE() << "no build item " << id;
      continue;
    }
    GameObject* obj = Spawn(id, {0, 0, 5.6f});
    Frames(20);
    Stand({0, 0, 4.2f});
    AimAt(CentreOf(obj));
    Press("Interact");
    ASSERT_EQ(player->heldObj.Get(), obj);
    Seconds(player->pickupObjAnimDur + 0.1f);
    // Looking level, the way a player looks at the floor or a table ahead.
    fpc->SetLookAngles(0, fpc->yaw());
    Frames(1);
    Matrix4 toEye = glm::inverse(player->transform()->localToWorldMatrix());
    float highest = -90;
    for (Renderer* r : obj->GetComponentsInChildren<Renderer>()) {
      Bounds lb = r->localBounds();
      for (int i = 0; i < 8; ++i) {
        Vector3 c(i & 1 ? lb.max().x : lb.min().x, i & 2 ? lb.max().y : lb.min().y, i & 4 ? lb.max().z : lb.min().z);
        Vector3 e = Vector3(toEye * r->transform()->localToWorldMatrix() * Vector4(c, 1));
        if (e.z > 0) highest = std::max(highest, std::atan2(e.y, e.z) * math::RAD2DEG);
      }
    }
    EXPECT_LE(highest, -player->heldObjClearAngle + 0.05f) << "its top is this many degrees off the sight line";
    player->ThrowHeldObj();
    Frames(2);
    world->Destroy(obj);
    Frames(2);
  }
}

// Picked up, the object glides into its place before the eye and the fists go down; only once
// it has arrived can it be thrown and the ghost shown. Thrown, the fists come back up.
TEST_F(HandsMotionTest, APickupEndsInTheHandPoseBeforeTheHandsCanThrow) {
  GameObject* monitor = Spawn("monitor-1", {0, 0, 6});
  Frames(10);
  float restY = HandsY();
  auto* pickable = monitor->GetComponent<PickablesScript>();
  ASSERT_NE(pickable, nullptr);
  Stand({0, 0, 4.6f});
  AimAt(CentreOf(monitor));
  Press("Interact");
  ASSERT_EQ(player->heldObj.Get(), monitor);
  EXPECT_EQ(monitor->transform()->parent(), player->transform());
  EXPECT_FALSE(player->canThrow) << "still on its way into the hands";
  EXPECT_FALSE(placer->ghostObjInstance);
  EXPECT_TRUE(monitor->GetComponent<Rigidbody>()->isKinematic) << "carried, it falls no more";
  Seconds(player->pickupObjAnimDur + 0.05f);
  EXPECT_TRUE(player->canThrow);
  EXPECT_TRUE(placer->ghostObjInstance);
  // Its own hold position, lowered under the line of sight (the carry pose's own test says how far).
  Vector3 held = monitor->transform()->localPosition();
  EXPECT_NEAR(held.x, pickable->positionOnCam.x, 1e-3f);
  EXPECT_NEAR(held.z, pickable->positionOnCam.z, 1e-3f);
  EXPECT_LE(held.y, pickable->positionOnCam.y + 1e-3f);
  Vector3 turn = math::EulerAngles(monitor->transform()->localRotation());
  for (int i = 0; i < 3; ++i) EXPECT_LT(std::abs(std::remainder(turn[i] - pickable->rotationOnCam[i], 360.0f)), 0.1f);
  EXPECT_NEAR(HandsY(), player->handDownY, 1e-3f) << "the fists make room";
  Press("Throw");
  Seconds(player->handMoveDur + 0.05f);
  EXPECT_NEAR(HandsY(), restY, 1e-3f);
}

// White on nothing and while holding, green on what can be picked up and in a talk zone, red
// on someone the punch can reach.
TEST_F(HandsMotionTest, TheCrosshairShowsWhatTheAimWouldDo) {
  GameObject* chair = Spawn("chair-1", {2, 0, 6});
  GameObject* npc = Target("Bocah");
  Frames(10);
  Image* crosshair = player->crosshair.Get();
  ASSERT_NE(crosshair, nullptr);
  struct Case {
    const char* what;
    Vector3 feet;
    Vector3 aim;
    Color colour;
  } cases[] = {
      {"a chair", {2, 0, 4.6f}, {2, 0.3f, 6}, Color::Green()},
      {"a child", {0, 0, 4}, {0, 1.2f, 5.2f}, Color::Red()},
      {"the back wall", {0, 0, 8}, {0, 1.6f, 10}, Color::White()},
      {"the floor", {3, 0, 4}, {3, 0, 5}, Color::White()},
      {"the desk's talk zone", {-4.6f, 0, 1.7f}, {-4.6f, 1.6f, 0}, Color::Green()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Stand(c.feet);
    AimAt(c.aim);
    Frames(3);
    EXPECT_EQ(crosshair->color, c.colour);
  }
  ASSERT_TRUE(PickUp(chair));
  AimAt(CentreOf(npc));
  Frames(2);
  EXPECT_EQ(crosshair->color, Color::White()) << "holding";
}

// The punch waits for its animation: the swing sound, then the blow, then readiness for the
// next; a punch during the swing does nothing, nor one with full hands or inside a talk zone.
TEST_F(HandsMotionTest, ThePunchFollowsItsAnimationsMoments) {
  GameObject* target = Target("Bomber");
  Stand({0, 0, 4});
  AimAt(CentreOf(target));
  Frames(2);
  auto swings = [&] { return Plays("punchSwing1") + Plays("punchSwing2"); };
  player->Punch();
  EXPECT_FALSE(player->readyToHit);
  EXPECT_EQ(swings(), 0) << "the sound comes with the swing";
  Seconds(0.12f);
  EXPECT_EQ(swings(), 1);
  EXPECT_EQ(Plays("punchHit"), 0);
  player->Punch();  // mid-swing: ignored
  Seconds(0.12f);
  EXPECT_EQ(Plays("punchHit"), 1);
  EXPECT_EQ(HitEffects(), 1);
  EXPECT_FALSE(player->readyToHit);
  Seconds(0.3f);
  EXPECT_TRUE(player->readyToHit);
  EXPECT_EQ(swings(), 1);

  // While the desk is in use (its zone's interaction entered), the punch is not the hands'.
  Stand({-4.6f, 0, 1.7f});
  Frames(3);
  Press("Interact");
  ASSERT_TRUE(player->GetPlayerInteractScript()->HasEntered());
  player->Punch();
  EXPECT_TRUE(player->readyToHit);
  Press("Interact");
  ASSERT_FALSE(player->GetPlayerInteractScript()->HasEntered());
  // With something in the hands.
  GameObject* mouse = Spawn("mouse-1", {2, 0, 6});
  Frames(10);
  ASSERT_TRUE(PickUp(mouse));
  player->Punch();
  EXPECT_TRUE(player->readyToHit);
  EXPECT_EQ(swings(), 1);
}

// What one blow does, by the target's tag; after the one-punch skill is bought, a bomber's
// blow is the dramatic one instead.
TEST_F(HandsMotionTest, EachTargetTakesItsBlowAndTheOnePunchSkillChangesTheBombers) {
  struct Case {
    const char* tag;
    bool hitSound;
  } cases[] = {{"Bomber", true}, {"Hantu", true}, {"Polisi", true}, {"Untagged", false}, {"Customer", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    GameObject* target = Target(c.tag);
    Stand({0, 0, 4});
    AimAt(CentreOf(target));
    Frames(2);
    int effects = HitEffects();
    player->Punch();
    Seconds(0.2f);  // just after the blow; the burst soon removes itself
    EXPECT_EQ(Plays("punchHit"), c.hitSound ? 1 : 0);
    EXPECT_EQ(HitEffects(), effects + (c.hitSound ? 1 : 0));
    Seconds(1);  // the burst is gone before the next case
    world->Service<AudioSystem>().ClearLog();
    Destroy(target);
    Frames(2);
  }

  ShopInstance* shop = ShopInstance::Instance();
  ASSERT_NE(shop, nullptr);
  int special = -1;
  for (size_t i = 0; i < shop->ShopItemUnlockables.size(); ++i)
    if (shop->ShopItemUnlockables[i]->ItemID() == "special2") special = static_cast<int>(i);
  ASSERT_GE(special, 0);
  gm->SetMoney(shop->ShopItemUnlockables[static_cast<size_t>(special)]->Price());  // exactly enough
  ASSERT_TRUE(shop->PurchaseSpecialItem(special));
  EXPECT_TRUE(gm->IsOnePunch);
  GameObject* bomber = Target("Bomber");
  Stand({0, 0, 4});
  AimAt(CentreOf(bomber));
  Frames(2);
  world->Service<AudioSystem>().ClearLog();
  int effects = HitEffects();
  ASSERT_FALSE(player->hitEffectOnePunch->activeSelf());
  player->Punch();
  Seconds(0.2f);
  EXPECT_EQ(Plays("drama"), 1);
  EXPECT_EQ(Plays("punchHit"), 0);
  EXPECT_EQ(HitEffects(), effects) << "no ordinary hit effect";
  EXPECT_TRUE(player->hitEffectOnePunch->activeSelf());
}

// The walking view, the operator's screen and panel mode: which camera is live, whether the
// body walks, the cursor, the crosshair, and the look input.
TEST_F(HandsMotionTest, EachViewSetsTheCamerasTheBodyAndTheCursor) {
  auto* screenOpened = &player->OnOpenWarnetScreen;
  int opened = 0;
  auto token = screenOpened->Add([&] { ++opened; });
  FirstPersonInput* in = player->_playerInput.Get();
  ASSERT_NE(in, nullptr);
  struct Case {
    const char* view;
    std::function<void()> enter;
    bool warnetCam, followCam, walking, cursorFree;
    int openedEvents;
  } cases[] = {
      {"operator's screen", [&] { player->ChangeCameraWarnet(true); }, true, false, false, true, 1},
      {"walking again", [&] { player->ChangeCameraWarnet(false); }, false, true, true, false, 0},
      {"panel mode", [&] { player->DisableFirstPerson(true); }, false, false, false, true, 0},
      {"walking after the panel", [&] { player->DisableFirstPerson(false); }, false, true, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.view);
    opened = 0;
    in->look = {3, 4};
    c.enter();
    Frames(2);
    EXPECT_EQ(player->WarnetCamera->enabled(), c.warnetCam);
    EXPECT_EQ(player->PlayerFollowCamera->enabled(), c.followCam);
    EXPECT_EQ(fpc->enabled(), c.walking);
    EXPECT_EQ(player->IsDisableFirstPerson, !c.walking);
    EXPECT_EQ(Cursor::visible(), c.cursorFree);
    EXPECT_EQ(Cursor::lockState(), c.cursorFree ? CursorLockMode::None : CursorLockMode::Locked);
    EXPECT_EQ(in->cursorLocked, !c.cursorFree);
    EXPECT_EQ(in->cursorInputForLook, !c.cursorFree);
    EXPECT_EQ(player->crosshair->gameObject()->activeSelf(), c.walking);
    EXPECT_EQ(opened, c.openedEvents);
  }
  // No look motion is carried from one view into the next.
  in->look = {3, 4};
  player->ChangeCameraWarnet(true);
  EXPECT_EQ(in->look, Vector2(0, 0));
  screenOpened->Remove(token);
}

// Walking bobs the eye; with the setting off, or standing, it rests at its own height.
TEST_F(HandsMotionTest, TheHeadBobsWhileWalkingUnlessSwitchedOff) {
  auto* bob = player->GetComponent<HeadBob>();
  ASSERT_NE(bob, nullptr);
  InputSystem& in = world->Service<InputSystem>();
  auto walk = [&](float seconds) {
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      in.InjectAxis("Vertical", 1, 0);
      Frames(1);
      float y = player->transform()->localPosition().y;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
    return hi - lo;
  };
  struct Case {
    bool on;
    bool bobs;
  } cases[] = {{true, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on ? "on" : "off");
    Stand({-2, 0, 2}, 0);
    Frames(5);
    bob->SetBobbing(c.on);
    float swing = walk(1.0f);
    if (c.bobs) EXPECT_GT(swing, bob->walkingBobbingAmount * 1.5f);
    else EXPECT_LT(swing, 1e-3f);
    Seconds(1.5f);
    EXPECT_NEAR(player->transform()->localPosition().y, bob->defaultPosY, 0.01f) << "standing, it settles";
  }
}

}  // namespace
}  // namespace nk::test
