// Particles for the world's ParticleSystems, as camera-facing billboards. The model knows how
// many particles an effect has at each moment (ParticleSystem::particleCount); the simulator
// keeps exactly that many alive, born at the emitter and flying out in a cone along its +z, so
// what is drawn always agrees with the headless timeline (bursts, delays, stops, clears).
#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/math/math.h"

namespace nk {
class ParticleSystem;
class RenderRegistry;
}  // namespace nk

namespace nk::desktop {

struct Billboard {
  Vector3 position;  // scene space
  float size;
  Color color;
};

class ParticleSimulator {
 public:
  // Half-angle of the emission cone, degrees.
  static constexpr float CONE_DEGREES = 20.0f;

  // Moves every live system on: scaled `dt` (times the system's speed) or `unscaledDt` for
  // systems that ignore time scale. Systems that are gone lose their particles.
  void Update(RenderRegistry& registry, float dt, float unscaledDt);
  void Collect(std::vector<Billboard>& out) const;
  // Live particles of one system (0 when unknown).
  int Count(const ParticleSystem* system) const;
  size_t total() const;

 private:
  struct Particle {
    Vector3 position, velocity;
    float age, life;
  };
  struct Emitter {
    std::vector<Particle> particles;
    uint32_t rng = 1;
    float size = 1;
    Color start;
    std::vector<Color> lifetimeColors;  // the gradient sampled at 16 steps
    bool seen = false;
  };
  float Next(Emitter& e);
  void Spawn(Emitter& e, const ParticleSystem& s, int n);
  std::unordered_map<uint64_t, Emitter> emitters_;  // by the system's instance id
};

}  // namespace nk::desktop
