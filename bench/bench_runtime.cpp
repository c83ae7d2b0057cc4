// Engine runtime overhead: an idle frame with many components; copying and destroying a template.
#include <benchmark/benchmark.h>

#include "platform/core/world.h"

namespace nk {
namespace {

class IdleComponent : public Component {
  NK_COMPONENT(IdleComponent)
 public:
  float value = 0;
};

class BusyComponent : public Component {
  NK_COMPONENT(BusyComponent)
 public:
  float value = 0;
  void Update() override { value += 1.0f; }
};

template <class C>
void FrameWithComponents(benchmark::State& state) {
  World world;
  int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n / 4; ++i) {
    GameObject* go = GameObject::Create("o");
    for (int k = 0; k < 4; ++k) go->AddComponent<C>();
  }
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetLabel(std::to_string(n) + " components");
}

void BM_FrameIdleComponents(benchmark::State& s) { FrameWithComponents<IdleComponent>(s); }
void BM_FrameUpdatingComponents(benchmark::State& s) { FrameWithComponents<BusyComponent>(s); }
BENCHMARK(BM_FrameIdleComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameUpdatingComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateDestroy20(benchmark::State& state) {
  World world;
  GameObject* templ = world.CreateTemplate("T");
  Transform* parent = templ->transform();
  for (int i = 0; i < 19; ++i) {
    GameObject* c = world.CreateGameObject("c" + std::to_string(i), parent);
    c->AddComponent<IdleComponent>();
    if (i % 4 == 3) parent = c->transform();
  }
  for (auto _ : state) {
    GameObject* copy = world.Instantiate(templ, Vector3(1, 0, 0), math::Identity());
    world.Destroy(copy);
    world.Step(1.0f / 60.0f);  // the destroy step runs at the end of the frame
  }
  state.SetLabel("20 objects, one frame each");
}
BENCHMARK(BM_InstantiateDestroy20)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Step(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nk
