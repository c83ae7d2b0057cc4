// Drawn particles agree with the particle system's own timeline: as many as it counts (loops,
// bursts, delays, stops, clears), flying out along its +z, coloured by its gradient, frozen
// while paused; they draw nothing of the game's random streams.
#include <gtest/gtest.h>

#include <cmath>

#include "particle_simulator.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"
#include "support/test_world.h"

namespace nk::desktop {
namespace {

class ParticleSimulatorTest : public test::WorldTest {
 protected:
  ParticleSystem* Make(bool looping, float rate, int burst) {
    GameObject* go = GameObject::Create("Effect");
    go->transform()->SetPosition({1, 2, 3});
    go->transform()->SetEulerAngles({-90, 0, 0});  // +z points up
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->looping = looping;
    ps->emissionRate = rate;
    ps->burstCount = burst;
    ps->duration = 1;
    ps->startLifetime = 0.5f;
    ps->startSpeed = 2;
    return ps;
  }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      world->Step(1.0f / 60.0f);
      sim.Update(world->Service<RenderRegistry>(), 1.0f / 60.0f, 1.0f / 60.0f);
    }
  }
  ParticleSimulator sim;
};

TEST_F(ParticleSimulatorTest, CountFollowsTheSystemsTimeline) {
  struct Case {
    bool looping;
    float rate;
    int burst;
    float delay;
  };
  const Case cases[] = {{true, 40, 0, 0}, {true, 0, 25, 0}, {false, 30, 10, 0}, {true, 20, 5, 0.3f}, {false, 0, 8, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "loop " << c.looping << " rate " << c.rate << " burst " << c.burst << " delay " << c.delay);
    ParticleSystem* ps = Make(c.looping, c.rate, c.burst);
    ps->startDelay = c.delay;
    ps->Play();
    for (int step = 0; step < 12; ++step) {
      Run(10);
      EXPECT_EQ(sim.Count(ps), ps->particleCount()) << "frame " << (step + 1) * 10;
    }
    ps->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    Run(1);
    EXPECT_EQ(sim.Count(ps), 0);
    world->DestroyImmediate(ps->gameObject());
    Run(1);
    EXPECT_EQ(sim.total(), 0u);
  }
}

TEST_F(ParticleSimulatorTest, ParticlesFlyAlongPlusZAndTakeTheirColours) {
  ParticleSystem* ps = Make(true, 200, 0);
  ps->startColor = {1, 0.5f, 0.25f, 1};
  ps->colorOverLifetime = Gradient({{Color::White(), 0}}, {{1, 0}, {0, 1}});
  ps->Play();
  Run(30);
  std::vector<Billboard> b;
  sim.Collect(b);
  ASSERT_FALSE(b.empty());
  for (const Billboard& p : b) {
    Vector3 d = p.position - Vector3(1, 2, 3);
    // Up, within the cone, and no further than speed x lifetime.
    EXPECT_GE(d.y, glm::length(d) * std::cos(ParticleSimulator::CONE_DEGREES * math::DEG2RAD) - 1e-4f);
    EXPECT_LE(glm::length(d), 2 * 0.5f + 1e-3f);
    EXPECT_FLOAT_EQ(p.color.g / p.color.r, 0.5f);
    // Fading over life: the alpha is what the gradient gives at the particle's age.
    float age = glm::length(d) / 2;
    EXPECT_NEAR(p.color.a, 1 - age / 0.5f, 0.08f);
  }
}

TEST_F(ParticleSimulatorTest, PausedParticlesHoldStillAndGameStreamsAreUntouched) {
  ParticleSystem* ps = Make(true, 60, 0);
  ps->Play();
  world->SetSeed(5);
  int expected = [] {
    World w;
    w.SetSeed(5);
    return w.RandomNamed("customers").Range(0, 1000000);
  }();
  Run(20);
  std::vector<Billboard> before, after;
  sim.Collect(before);
  ps->Pause();
  Run(20);
  sim.Collect(after);
  ASSERT_EQ(before.size(), after.size());
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i].position, after[i].position);
  EXPECT_EQ(world->RandomNamed("customers").Range(0, 1000000), expected);
}

}  // namespace
}  // namespace nk::desktop
