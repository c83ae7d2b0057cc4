// Contacts: trigger and collision callbacks, how contacts end, who hears them, and in what order.
#include <functional>

#include "physics_test_util.h"

namespace nk::test {
namespace {

class ContactsTest : public PhysicsTest {
 protected:
  // A static trigger volume 2 m wide around the origin, recording what it hears.
  GameObject* Volume(const std::string& name = "Volume", const Vector3& at = {0, 0, 0}) {
    GameObject* v = Object(name, at);
    Box(v, {2, 2, 2}, true);
    Record(v, name + ": ");
    return v;
  }
  // A weightless box body at `at`, moving at `velocity`.
  GameObject* Mover(const std::string& name, const Vector3& at, const Vector3& velocity = {0, 0, 0}) {
    GameObject* m = Object(name, at);
    Box(m, {0.5f, 0.5f, 0.5f});
    Rigidbody* rb = Body(m);
    rb->useGravity = false;
    rb->SetVelocity(velocity);
    return m;
  }
};

// Passing through a volume: one enter, a stay at every later step inside, one exit.
TEST_F(ContactsTest, TriggerReportsEnterStayEachStepAndExit) {
  Volume();
  Mover("Box", {-2, 0, 0}, {5, 0, 0});  // 0.1 m a step
  Step(60);
  Lines got = Take();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.front(), "Volume: TriggerEnter Box");
  EXPECT_EQ(got.back(), "Volume: TriggerExit Box");
  int stays = 0;
  for (size_t i = 1; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i], "Volume: TriggerStay Box") << i;
    ++stays;
  }
  // Overlapping for x in (-1.25, 1.25): about 25 steps of 0.1 m.
  EXPECT_NEAR(stays, 24, 2);
}

// Ways a contact ends while the box rests inside the volume. The exit comes at the first
// physics step after the change takes effect (a Destroy takes effect at the end of the next
// frame), never inside the call that caused it.
TEST_F(ContactsTest, ContactEndsWhenTheOtherSideGoesAway) {
  struct Case {
    const char* what;
    std::function<void(GameObject* volume, GameObject* box)> act;
    Lines nextTwoSteps;
  } cases[] = {
      {"object deactivated", [](GameObject*, GameObject* b) { b->SetActive(false); }, {"Volume: TriggerExit Box"}},
      {"collider disabled", [](GameObject*, GameObject* b) { b->GetComponent<BoxCollider>()->SetEnabled(false); },
       {"Volume: TriggerExit Box"}},
      {"body's object destroyed", [](GameObject*, GameObject* b) { Destroy(b); },
       {"Volume: TriggerStay Box", "Volume: TriggerExit null"}},
      {"collider destroyed", [](GameObject*, GameObject* b) { Destroy(b->GetComponent<BoxCollider>()); },
       {"Volume: TriggerStay Box", "Volume: TriggerExit null"}},
      {"moved to a layer that does not touch", [](GameObject*, GameObject* b) { b->SetLayer(9); },
       {"Volume: TriggerExit Box"}},
      {"volume's collider disabled", [](GameObject* v, GameObject*) { v->GetComponent<BoxCollider>()->SetEnabled(false); },
       {"Volume: TriggerExit Box"}},
      {"collisions switched off on the body", [](GameObject*, GameObject* b) { b->GetComponent<Rigidbody>()->detectCollisions = false; },
       {"Volume: TriggerExit Box"}},
      {"body removed from a trigger's side", [](GameObject*, GameObject* b) { Destroy(b->GetComponent<Rigidbody>()); },
       {"Volume: TriggerStay Box", "Volume: TriggerExit Box"}},
  };
  Layers::SetCollides(0, 9, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* volume = Volume();
    GameObject* box = Mover("Box", {0, 0, 0});
    Ref<GameObject> still = box;  // empty once a case has destroyed it
    Step(2);
    EXPECT_EQ(Take(), (Lines{"Volume: TriggerEnter Box", "Volume: TriggerStay Box"}));
    c.act(volume, box);
    EXPECT_TRUE(Take().empty()) << "nothing inside the call";
    Step(2);
    EXPECT_EQ(Take(), c.nextTwoSteps);
    Step(3);
    EXPECT_TRUE(Take().empty()) << "and nothing after";
    world->DestroyImmediate(volume);
    if (still) world->DestroyImmediate(still.Get());
  }
}

// A chair with three colliders on its children enters and leaves the set's volume once.
TEST_F(ContactsTest, ChairWithThreeCollidersEntersAndLeavesOnce) {
  Volume("Set");
  GameObject* chair = Object("Chair", {-3, 0, 0});
  for (int i = 0; i < 3; ++i) {
    GameObject* part = Object("Part" + std::to_string(i), {0, 0, 0}, chair->transform());
    part->transform()->SetLocalPosition({0.3f * i, 0, 0});
    Box(part, {0.25f, 0.5f, 0.25f});
  }
  Rigidbody* rb = Body(chair);
  rb->useGravity = false;
  rb->SetVelocity({5, 0, 0});
  Step(80);
  int enters = 0, exits = 0;
  for (const std::string& line : Take()) {
    enters += line.rfind("Set: TriggerEnter", 0) == 0;
    exits += line.rfind("Set: TriggerExit", 0) == 0;
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(exits, 1);
}

// The parts of one body may sit on different layers: each touches by its own layer.
TEST_F(ContactsTest, EachPartOfABodyTouchesByItsOwnLayer) {
  Layers::SetCollides(0, 9, false);
  Volume("Volume", {0, 0, 0});
  GameObject* held = Object("Held", {0, 0, 5});
  Rigidbody* rb = Body(held, true);
  GameObject* a = Object("A", {0, 0, 5}, held->transform());
  Box(a, {0.5f, 0.5f, 0.5f});
  GameObject* b = Object("B", {0, 0, 8}, held->transform());
  Box(b, {0.5f, 0.5f, 0.5f});
  b->SetLayer(9);
  (void)rb;
  held->transform()->SetPosition({0, 0, -3});  // B in the volume
  Step(2);
  EXPECT_TRUE(Take().empty());
  held->transform()->SetPosition({0, 0, 0});  // A in the volume
  Step();
  EXPECT_EQ(Take(), Lines{"Volume: TriggerEnter A"});
}

// Two colliders with no body between them never touch, even when they overlap.
TEST_F(ContactsTest, ContactsNeedABodyOnOneSide) {
  Volume();
  GameObject* crate = Object("Crate", {0.5f, 0, 0});
  Box(crate, {1, 1, 1});
  GameObject* zone = Object("Zone", {0.5f, 0, 0});
  Box(zone, {1, 1, 1}, true);
  Step(3);
  EXPECT_TRUE(Take().empty());
  Body(crate, true);  // walking characters carry a kinematic body for this
  Step();
  EXPECT_EQ(Take(), Lines{"Volume: TriggerEnter Crate"});
  // Two triggers touch too, once one of them has a body.
  Body(zone, true);
  Step();
  EXPECT_EQ(Take(), (Lines{"Volume: TriggerEnter Zone", "Volume: TriggerStay Crate"}));
}

// The layer matrix decides what touches: a box falls through a floor on a layer it ignores.
TEST_F(ContactsTest, CollisionMatrixIsObeyed) {
  Layers::SetCollides(3, 4, false);
  GameObject* floor = Floor();
  floor->SetLayer(4);
  GameObject* ghostFloor = Object("Zone", {0, 0, 0});
  Box(ghostFloor, {4, 4, 4}, true);
  ghostFloor->SetLayer(4);
  Record(ghostFloor, "Zone: ");
  GameObject* box = Object("Box", {0, 2, 0});
  Box(box, {1, 1, 1});
  box->SetLayer(3);
  Body(box);
  Step(60);
  EXPECT_LT(box->transform()->position().y, -1.0f);
  EXPECT_TRUE(Take().empty());
  // On a layer that collides, it lands.
  box->SetLayer(0);
  box->transform()->SetPosition({0, 2, 0});
  box->GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
  Step(100);
  EXPECT_NEAR(box->transform()->position().y, 0.5f, 0.02f);
}

// A ghost resting exactly on a table top is free; sunk 5 mm into it, it overlaps.
TEST_F(ContactsTest, TouchingFacesAreNoOverlap) {
  GameObject* table = Object("Table", {0, 0.4f, 0});
  Box(table, {1.2f, 0.8f, 0.6f});
  GameObject* ghost = Object("Ghost", {0.1f, 0.8f + 0.15f, 0});
  Box(ghost, {0.3f, 0.3f, 0.3f}, true);
  Body(ghost, true);
  Record(ghost, "Ghost: ");
  Step(5);
  EXPECT_TRUE(Take().empty());
  ghost->transform()->SetPosition({0.1f, 0.8f + 0.15f - 0.005f, 0});
  Step();
  EXPECT_EQ(Take(), Lines{"Ghost: TriggerEnter Table"});
  ghost->transform()->SetPosition({0.1f, 0.8f + 0.15f, 0});
  Step();
  EXPECT_EQ(Take(), Lines{"Ghost: TriggerExit Table"});
}

// A collision on a body's child collider reaches the child's object and the body's object.
// The enter reports the impact: the floor's velocity relative to the box, and the floor's normal.
TEST_F(ContactsTest, CollisionCallbacksReachChildAndBody) {
  Floor();
  GameObject* crate = Object("Crate", {0, 1, 0});
  Rigidbody* rb = Body(crate);
  GameObject* part = Object("Part", {0, 1, 0}, crate->transform());
  Box(part, {0.5f, 0.5f, 0.5f});
  ContactRecorder* onBody = Record(crate, "Crate: ");
  ContactRecorder* onPart = Record(part, "Part: ");
  Step(60);
  Lines got = Take();
  ASSERT_GE(got.size(), 2u);
  EXPECT_EQ(got[0], "Part: CollisionEnter Floor");
  EXPECT_EQ(got[1], "Crate: CollisionEnter Floor");
  ASSERT_EQ(onBody->collisions.size(), 1u);
  ASSERT_EQ(onPart->collisions.size(), 1u);
  const Collision& hit = onBody->collisions[0];
  EXPECT_GT(hit.relativeVelocity.y, 2.0f) << "the floor comes up at the falling box";
  ASSERT_FALSE(hit.contacts.empty());
  for (const ContactPoint& p : hit.contacts) {
    EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f);
    EXPECT_EQ(p.thisCollider, part->GetComponent<BoxCollider>());
  }
  EXPECT_EQ(hit.rigidbody, nullptr) << "the floor has no body";
  // Stays go quiet once both sides sleep; lifting the box ends the contact.
  Step(100);
  ASSERT_TRUE(rb->IsSleeping());
  Take();
  Step(5);
  EXPECT_TRUE(Take().empty());
  crate->transform()->SetPosition({0, 3, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Part: CollisionExit Floor", "Crate: CollisionExit Floor"}));
}

// Kinematic and static solids do not collide: a held object passing a wall reports nothing.
TEST_F(ContactsTest, KinematicAgainstStaticIsNoCollision) {
  GameObject* wall = Object("Wall", {0, 0, 0});
  Box(wall, {1, 3, 3});
  Record(wall, "Wall: ");
  GameObject* held = Object("Held", {0, 0, 0});
  Box(held, {0.5f, 0.5f, 0.5f});
  Body(held, true);
  Step(3);
  EXPECT_TRUE(Take().empty());
}

// Callbacks in one step: exits first, then enters, then stays, each in creation order; two
// runs of the same scene hear the same lines.
TEST_F(ContactsTest, CallbacksComeInADeterministicOrder) {
  auto run = [this] {
    GameObject* a = Volume("A", {0, 0, 0});
    GameObject* b = Volume("B", {10, 0, 0});
    GameObject* p = Mover("P", {0, 0, 0});
    GameObject* q = Mover("Q", {10, 0, 0});
    Step(2);
    // P leaves A for B, Q leaves B for A, in the same frame.
    p->transform()->SetPosition({10, 0, 0});
    q->transform()->SetPosition({0, 0, 0});
    Step(2);
    Lines got = Take();
    for (GameObject* g : {a, b, p, q}) world->DestroyImmediate(g);
    return got;
  };
  Lines first = run();
  Step(2);
  Take();
  EXPECT_EQ(first, run());
  EXPECT_EQ(first, (Lines{
                       "A: TriggerEnter P", "B: TriggerEnter Q",                      // step 1
                       "A: TriggerStay P", "B: TriggerStay Q",                        // step 2
                       "A: TriggerExit P", "B: TriggerExit Q",                        // step 3: exits,
                       "A: TriggerEnter Q", "B: TriggerEnter P",                      //   then enters
                       "A: TriggerStay Q", "B: TriggerStay P",                        // step 4
                   }));
}

// Both sides hear a trigger contact; a character controller enters a zone like a body. A
// trigger collider beside the controller moves with it but does not make the player heard twice.
TEST_F(ContactsTest, ControllerEntersTriggerZonesAndBothSidesHear) {
  Volume("Zone", {0, 1, 0});
  GameObject* player = Object("Player", {-5, 1, 0});
  auto* cc = player->AddComponent<CharacterController>();
  cc->height = 1.8f;
  cc->radius = 0.3f;
  Box(player, {1, 1, 1}, true);
  Record(player, "Player: ");
  Step();
  EXPECT_TRUE(Take().empty());
  player->transform()->SetPosition({0, 1, 0});
  Step();
  EXPECT_EQ(Take(), (Lines{"Zone: TriggerEnter Player", "Player: TriggerEnter Zone"}));
}

// A callback that switches another object off mid-delivery neither crashes nor loses the exit.
TEST_F(ContactsTest, CallbackThatDeactivatesTheOtherSide) {
  class Switcher : public Component {
    NK_COMPONENT(Switcher)
   public:
    void OnTriggerEnter(Collider* other) override { other->gameObject()->SetActive(false); }
  };
  GameObject* v = Volume();
  v->AddComponent<Switcher>();
  GameObject* box = Mover("Box", {0, 0, 0});
  Record(box, "Box: ");
  Step();
  Lines got = Take();
  EXPECT_EQ(got, Lines{"Volume: TriggerEnter Box"}) << "the box went inactive before it heard";
  Step();
  EXPECT_EQ(Take(), Lines{"Volume: TriggerExit Box"});
  EXPECT_FALSE(box->activeSelf());
}

}  // namespace
}  // namespace nk::test
