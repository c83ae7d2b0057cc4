// Billboard particles that follow the particle systems' own counts.
#include "particle_simulator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_registry.h"

namespace nk::desktop {

namespace {
constexpr int GRADIENT_STEPS = 16;
}  // namespace

float ParticleSimulator::Next(Emitter& e) {
  // Its own little generator: drawing particles must not move the game's random streams.
  e.rng = e.rng * 1664525u + 1013904223u;
  return static_cast<float>(e.rng >> 8) / static_cast<float>(1u << 24);
}

void ParticleSimulator::Spawn(Emitter& e, const ParticleSystem& s, int n) {
  const Transform* t = s.transform();
  Vector3 origin = t->position();
  Quaternion rot = t->rotation();
  float cone = CONE_DEGREES * math::DEG2RAD;
  for (int i = 0; i < n; ++i) {
    float a = Next(e) * 2 * math::PI, r = std::sqrt(Next(e)) * std::sin(cone);
    Vector3 local(std::cos(a) * r, std::sin(a) * r, 0);
    local.z = std::sqrt(std::max(0.0f, 1 - r * r));
    Vector3 dir = rot * local;
    // Spread the births of one frame along the first bit of their path, so a frame's batch
    // does not leave as one clump.
    float head = Next(e) * 0.05f;
    e.particles.push_back({origin + dir * (s.startSpeed * head), dir * s.startSpeed, head, std::max(0.01f, s.startLifetime)});
  }
}

void ParticleSimulator::Update(RenderRegistry& registry, float dt, float unscaledDt) {
  for (auto& [id, e] : emitters_) e.seen = false;
  for (ParticleSystem* s : registry.particleSystems.Live()) {
    if (!s->isActiveAndEnabled()) continue;
    Emitter& e = emitters_[s->InstanceID()];
    if (e.rng == 1) e.rng = static_cast<uint32_t>(s->InstanceID() * 2654435761u) | 1u;
    e.seen = true;
    e.size = s->startSize;
    e.start = s->startColor;
    e.lifetimeColors.resize(GRADIENT_STEPS);
    for (int i = 0; i < GRADIENT_STEPS; ++i)
      e.lifetimeColors[static_cast<size_t>(i)] = s->colorOverLifetime.Evaluate(static_cast<float>(i) / (GRADIENT_STEPS - 1));
    if (s->isPaused()) continue;

    float step = (s->useUnscaledTime ? unscaledDt : dt) * std::max(0.0f, s->simulationSpeed);
    for (Particle& p : e.particles) {
      p.age += step;
      p.position += p.velocity * step;
    }
    std::erase_if(e.particles, [](const Particle& p) { return p.age >= p.life; });

    int want = std::max(0, s->particleCount());
    int have = static_cast<int>(e.particles.size());
    if (want > have) {
      Spawn(e, *s, want - have);
    } else if (want < have) {
      // Fewer than we hold (a Clear, a stop that clears): the oldest go first.
      std::sort(e.particles.begin(), e.particles.end(), [](const Particle& a, const Particle& b) { return a.age > b.age; });
      e.particles.erase(e.particles.begin(), e.particles.begin() + (have - want));
    }
  }
  std::erase_if(emitters_, [](const auto& kv) { return !kv.second.seen; });
}

void ParticleSimulator::Collect(std::vector<Billboard>& out) const {
  for (const auto& [id, e] : emitters_)
    for (const Particle& p : e.particles) {
      float f = std::clamp(p.age / p.life, 0.0f, 1.0f) * (GRADIENT_STEPS - 1);
      size_t i = static_cast<size_t>(f);
      Color g = e.lifetimeColors.empty() ? Color::White()
                                         : Lerp(e.lifetimeColors[i], e.lifetimeColors[std::min<size_t>(i + 1, GRADIENT_STEPS - 1)],
                                                f - static_cast<float>(i));
      Color c{e.start.r * g.r, e.start.g * g.g, e.start.b * g.b, e.start.a * g.a};
      out.push_back({p.position, e.size, c});
    }
}

int ParticleSimulator::Count(const ParticleSystem* system) const {
  if (!system) return 0;
  auto it = emitters_.find(system->InstanceID());
  return it == emitters_.end() ? 0 : static_cast<int>(it->second.particles.size());
}

size_t ParticleSimulator::total() const {
  size_t n = 0;
  for (const auto& [id, e] : emitters_) n += e.particles.size();
  return n;
}

}  // namespace nk::desktop
