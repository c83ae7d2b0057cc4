// Physics step cost: 300 boxes in a café-sized room with walls, static furniture and trigger
// volumes, once they have all gone to sleep and with every one kept awake.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"

namespace nk {
namespace {

constexpr float STEP = 0.02f;
constexpr int BODIES = 300;

GameObject* StaticBox(const char* name, const Vector3& at, const Vector3& size, bool trigger = false) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(at);
  auto* b = go->AddComponent<BoxCollider>();
  b->size = size;
  b->isTrigger = trigger;
  return go;
}

// A 20 m room, 36 static desks each with a set's trigger volume, and 300 boxes resting in a
// grid on the floor.
struct BoxRoom {
  World world;
  std::vector<Rigidbody*> bodies;

  BoxRoom() {
    StaticBox("Floor", {0, -0.1f, 0}, {20, 0.2f, 20});
    StaticBox("WallN", {0, 1.5f, 10}, {20, 3, 0.2f});
    StaticBox("WallS", {0, 1.5f, -10}, {20, 3, 0.2f});
    StaticBox("WallE", {10, 1.5f, 0}, {0.2f, 3, 20});
    StaticBox("WallW", {-10, 1.5f, 0}, {0.2f, 3, 20});
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 9; ++col) {
        Vector3 at{-8.0f + 2.0f * static_cast<float>(col), 0.4f, -6.0f + 3.5f * static_cast<float>(row)};
        StaticBox("Desk", at, {1.2f, 0.8f, 0.7f});
        StaticBox("SetVolume", at + Vector3(0, 0.6f, 0.6f), {1.4f, 1.2f, 1.0f}, true);
      }
    for (int i = 0; i < BODIES; ++i) {
      float x = -9.0f + 0.6f * static_cast<float>(i % 30);
      float z = -9.0f + 1.8f * static_cast<float>(i / 30);
      GameObject* go = GameObject::Create("Crate");
      go->transform()->SetPosition({x, 0.2f, z});
      go->AddComponent<BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
      bodies.push_back(go->AddComponent<Rigidbody>());
    }
    // Settle and sleep.
    for (int i = 0; i < 300; ++i) world.Service<PhysicsWorld>().FixedStep(STEP);
  }
};

void BM_PhysicsStep300Asleep(benchmark::State& state) {
  BoxRoom cafe;
  PhysicsWorld& pw = cafe.world.Service<PhysicsWorld>();
  for (auto _ : state) pw.FixedStep(STEP);
  state.counters["awake"] = pw.AwakeBodyCount();
}
BENCHMARK(BM_PhysicsStep300Asleep)->Unit(benchmark::kMillisecond);

void BM_PhysicsStep300Awake(benchmark::State& state) {
  BoxRoom cafe;
  PhysicsWorld& pw = cafe.world.Service<PhysicsWorld>();
  for (auto _ : state) {
    for (Rigidbody* rb : cafe.bodies) rb->WakeUp();
    pw.FixedStep(STEP);
  }
  state.counters["awake"] = pw.AwakeBodyCount();
}
BENCHMARK(BM_PhysicsStep300Awake)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nk
