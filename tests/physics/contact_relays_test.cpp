// Contact relays: each raises its event with the contact's argument at its kind of contact.
#include "core/contact_relays.h"

#include <algorithm>

#include "physics_test_util.h"

namespace nk::test {
namespace {

class ContactRelaysTest : public PhysicsTest {
 protected:
  // A box body sliding through a static trigger volume; a second pass lands on a floor.
  GameObject* Slider(const Vector3& at, const Vector3& velocity) {
    GameObject* box = Object("Box", at);
    Box(box, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = Body(box);
    rb->useGravity = false;
    rb->SetVelocity(velocity);
    return box;
  }
};

// The three trigger relays on a volume hear the box's collider; each raises only its own kind.
TEST_F(ContactRelaysTest, TriggerRelaysRaiseTheirEventsWithTheOtherCollider) {
  GameObject* volume = Object("Volume", {0, 0, 0});
  Box(volume, {2, 2, 2}, true);
  std::vector<std::string> heard;
  auto listen = [&heard](ColliderEvent& e, std::string kind) {
    e.AddListener([&heard, kind](Collider* c) { heard.push_back(kind + " " + (c ? c->gameObject()->name() : "null")); });
  };
  listen(volume->AddComponent<OnTriggerEnterEvent>()->onTriggerEnter, "enter");
  listen(volume->AddComponent<OnTriggerStayEvent>()->onTriggerStay, "stay");
  listen(volume->AddComponent<OnTriggerExitEvent>()->onTriggerExit, "exit");
  Slider({-2, 0, 0}, {10, 0, 0});
  Step(40);
  ASSERT_GE(heard.size(), 3u);
  EXPECT_EQ(heard.front(), "enter Box");
  EXPECT_EQ(heard.back(), "exit Box");
  for (size_t i = 1; i + 1 < heard.size(); ++i) EXPECT_EQ(heard[i], "stay Box");
}

// The collision relays on a falling box hear the floor: enter once, stays while awake, exit when lifted.
TEST_F(ContactRelaysTest, CollisionRelaysRaiseTheirEventsWithTheCollision) {
  Floor();
  GameObject* box = Object("Box", {0, 1, 0});
  Box(box, {0.5f, 0.5f, 0.5f});
  Body(box);
  int enters = 0, stays = 0, exits = 0;
  std::string other;
  box->AddComponent<OnCollisionEnterEvent>()->onCollisionEnter.AddListener([&](const Collision& c) {
    ++enters;
    other = c.gameObject ? c.gameObject->name() : "null";
  });
  box->AddComponent<OnCollisionStayEvent>()->onCollisionStay.AddListener([&](const Collision&) { ++stays; });
  box->AddComponent<OnCollisionExitEvent>()->onCollisionExit.AddListener([&](const Collision&) { ++exits; });
  Step(40);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(other, "Floor");
  EXPECT_GT(stays, 0);
  EXPECT_EQ(exits, 0);
  box->transform()->SetPosition({0, 5, 0});
  Step();
  EXPECT_EQ(exits, 1);
}

// Wiring from scene data: a persistent call on the enter relay switches a door off.
TEST_F(ContactRelaysTest, WiredCallRunsOnContact) {
  GameObject* door = Object("Door", {20, 0, 0});
  GameObject* volume = Object("Volume", {0, 0, 0});
  Box(volume, {2, 2, 2}, true);
  PersistentCall call;
  call.target = door;
  call.method = "GameObject.SetActive";
  call.argKind = CallArgKind::Bool;
  call.boolArg = false;
  volume->AddComponent<OnTriggerEnterEvent>()->onTriggerEnter.calls.push_back(call);
  Slider({0, 0, 0}, {0, 0, 0});
  Step();
  EXPECT_FALSE(door->activeSelf());
}

// Relays with nothing listening sit through every kind of contact without a sound.
TEST_F(ContactRelaysTest, RelayWithoutListenersDoesNothing) {
  Floor();
  GameObject* volume = Object("Volume", {0, 1, 0});
  Box(volume, {2, 2, 2}, true);
  volume->AddComponent<OnTriggerEnterEvent>();
  volume->AddComponent<OnTriggerStayEvent>();
  volume->AddComponent<OnTriggerExitEvent>();
  GameObject* box = Object("Box", {0, 1, 0});
  Box(box, {0.5f, 0.5f, 0.5f});
  Body(box);
  box->AddComponent<OnCollisionEnterEvent>();
  box->AddComponent<OnCollisionStayEvent>();
  box->AddComponent<OnCollisionExitEvent>();
  Record(box, "Box: ");
  Step(60);
  box->transform()->SetPosition({0, 10, 0});
  Step(3);
  Lines got = Take();
  // The contacts happened (the recorder beside the relays heard them) and nothing else did.
  EXPECT_NE(std::find(got.begin(), got.end(), "Box: CollisionEnter Floor"), got.end());
  EXPECT_NE(std::find(got.begin(), got.end(), "Box: TriggerExit Volume"), got.end());
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace nk::test
