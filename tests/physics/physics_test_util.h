// Small scene builders and a contact recorder shared by the physics tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/sphere_collider.h"
#include "support/test_world.h"

namespace nk::test {

using Lines = std::vector<std::string>;

// Writes each contact callback it receives as "<Kind> <other object's name>" to a shared log.
class ContactRecorder : public Component {
  NK_COMPONENT(ContactRecorder)
 public:
  std::vector<std::string>* log = nullptr;
  std::string prefix;
  std::vector<Collision> collisions;  // copies of what OnCollisionEnter received

  void OnTriggerEnter(Collider* c) override { Write("TriggerEnter", c); }
  void OnTriggerStay(Collider* c) override { Write("TriggerStay", c); }
  void OnTriggerExit(Collider* c) override { Write("TriggerExit", c); }
  void OnCollisionEnter(const Collision& c) override {
    collisions.push_back(c);
    Write("CollisionEnter", c.collider);
  }
  void OnCollisionStay(const Collision& c) override { Write("CollisionStay", c.collider); }
  void OnCollisionExit(const Collision& c) override { Write("CollisionExit", c.collider); }

 private:
  void Write(const char* kind, Collider* c) {
    if (!log) return;
    std::string who = c ? c->gameObject()->name() : "null";
    log->push_back(prefix + kind + " " + who);
  }
};

class PhysicsTest : public WorldTest {
 protected:
  PhysicsTest() { Layers::Reset(); }
  ~PhysicsTest() override { Layers::Reset(); }

  PhysicsWorld& physics() { return world->Service<PhysicsWorld>(); }

  GameObject* Object(const std::string& name, const Vector3& pos, Transform* parent = nullptr) {
    GameObject* go = GameObject::Create(name, parent);
    go->transform()->SetPosition(pos);
    return go;
  }
  BoxCollider* Box(GameObject* go, const Vector3& size, bool trigger = false, const Vector3& center = {0, 0, 0}) {
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    b->center = center;
    b->isTrigger = trigger;
    return b;
  }
  // A static floor whose top face is at y = 0.
  GameObject* Floor(float half = 20) {
    GameObject* f = Object("Floor", {0, -0.5f, 0});
    Box(f, {2 * half, 1, 2 * half});
    return f;
  }
  Rigidbody* Body(GameObject* go, bool kinematic = false, float mass = 1) {
    auto* rb = go->AddComponent<Rigidbody>();
    rb->isKinematic = kinematic;
    rb->mass = mass;
    return rb;
  }
  ContactRecorder* Record(GameObject* go, const std::string& prefix = "") {
    auto* r = go->AddComponent<ContactRecorder>();
    r->log = &events;
    r->prefix = prefix;
    return r;
  }
  // The log lines written since the last call.
  std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(events);
    return out;
  }
  // One fixed physics step: 0.02 s of world time at 50 frames a second.
  void Step(int n = 1) { world->RunFrames(n, 0.02f); }

  std::vector<std::string> events;
};

}  // namespace nk::test
