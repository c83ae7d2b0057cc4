// Particle system timeline: play, stop, pause, lifetime of the last particles, stop actions.
#include "platform/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/core/world.h"
#include "platform/render/render_registry.h"

namespace nk {

namespace {
template <class F>
void ForSystems(ParticleSystem* self, bool withChildren, F&& f) {
  if (!withChildren) {
    f(self);
    return;
  }
  for (ParticleSystem* p : self->gameObject()->GetComponentsInChildren<ParticleSystem>()) f(p);
}
}  // namespace

void ParticleSystem::Play(bool withChildren) {
  ForSystems(this, withChildren, [](ParticleSystem* p) { p->PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForSystems(this, withChildren, [behavior](ParticleSystem* p) { p->StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSystems(this, withChildren, [](ParticleSystem* p) {
    if (p->playing_) p->paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSystems(this, withChildren, [](ParticleSystem* p) { p->clearedAt_ = p->elapsed_; });
}

void ParticleSystem::PlaySelf() {
  if (!isActiveAndEnabled()) return;
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0;
  stoppedAt_ = -1;
  clearedAt_ = -1;
}

void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
  if (!playing_) return;
  paused_ = false;
  if (stoppedAt_ < 0 && !EmissionOver()) stoppedAt_ = elapsed_;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear || startLifetime <= 0) Finish();
}

double ParticleSystem::EmissionEnd() const {
  double natural = looping ? INFINITY : static_cast<double>(std::max(0.0f, startDelay)) + std::max(0.0f, duration);
  return stoppedAt_ >= 0 ? std::min(stoppedAt_, natural) : natural;
}

bool ParticleSystem::EmissionOver() const { return elapsed_ >= EmissionEnd(); }

void ParticleSystem::Finish() {
  playing_ = false;
  paused_ = false;
  clearedAt_ = elapsed_;
  switch (stopAction) {
    case ParticleStopAction::None: break;
    case ParticleStopAction::Disable: gameObject()->SetActive(false); break;
    case ParticleStopAction::Destroy: gameObject()->world()->Destroy(gameObject()); break;
  }
}

void ParticleSystem::Advance(double dt) {
  if (!playing_ || paused_ || dt <= 0) return;
  elapsed_ += dt;
  double end = EmissionEnd();
  if (std::isfinite(end) && elapsed_ >= end + std::max(0.0f, startLifetime)) Finish();
}

void ParticleSystem::Update() {
  float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
  Advance(static_cast<double>(dt) * std::max(0.0f, simulationSpeed));
}

float ParticleSystem::time() const {
  double t = std::max(0.0, elapsed_ - std::max(0.0f, startDelay));
  if (duration <= 0) return 0;
  if (looping) return static_cast<float>(std::fmod(t, static_cast<double>(duration)));
  return static_cast<float>(std::min(t, static_cast<double>(duration)));
}

int ParticleSystem::particleCount() const {
  if (!playing_) return 0;
  // A particle born at b is alive now when b is in (now - lifetime, now], after the last Clear
  // and within the emission.
  double life = std::max(0.0f, startLifetime);
  double begin = std::max(0.0f, startDelay);
  double after = std::max(elapsed_ - life, clearedAt_);
  double upTo = std::min(elapsed_, EmissionEnd());
  double from = std::max(after, begin);
  double count = upTo > from ? (upTo - from) * std::max(0.0f, emissionRate) : 0.0;
  if (burstCount > 0 && duration > 0 && upTo >= begin) {
    // Bursts at the start of each cycle (the first only, without looping).
    double cycle = duration;
    double kMin = std::max(0.0, std::floor((after - begin) / cycle) + 1);
    double kMax = std::floor((upTo - begin) / cycle);
    if (!looping) kMax = std::min(kMax, 0.0);
    if (kMax >= kMin) count += (kMax - kMin + 1) * burstCount;
  }
  return static_cast<int>(std::min(static_cast<double>(std::max(0, maxParticles)), count));
}

void ParticleSystem::OnEnable() {
  RenderRegistryOf(this).particleSystems.Add(this);
  if (playOnAwake) {
    playing_ = paused_ = false;
    PlaySelf();
  }
}

void ParticleSystem::OnDisable() {
  RenderRegistryOf(this).particleSystems.Remove(this);
  playing_ = paused_ = false;
  elapsed_ = 0;
  stoppedAt_ = clearedAt_ = -1;
}

void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
  t.Default("duration", &ParticleSystem::duration);
  t.Default("looping", &ParticleSystem::looping);
  t.Default("playOnAwake", &ParticleSystem::playOnAwake);
  t.Default("startDelay", &ParticleSystem::startDelay);
  t.Default("startLifetime", &ParticleSystem::startLifetime);
  t.Default("startSpeed", &ParticleSystem::startSpeed);
  t.Default("startSize", &ParticleSystem::startSize);
  t.Default("startColor", &ParticleSystem::startColor);
  t.Default("emissionRate", &ParticleSystem::emissionRate);
  t.Default("burstCount", &ParticleSystem::burstCount);
  t.Default("maxParticles", &ParticleSystem::maxParticles);
  t.Default("simulationSpeed", &ParticleSystem::simulationSpeed);
  t.Default("useUnscaledTime", &ParticleSystem::useUnscaledTime);
  t.Default("colorOverLifetime", &ParticleSystem::colorOverLifetime);
  t.Default("stopAction", &ParticleSystem::stopAction);
  t.Method("Play", &ParticleSystem::PlayWithChildren);
  t.Method("Stop", &ParticleSystem::StopWithChildren);
}

NK_REGISTER_COMPONENT(ParticleSystem)

}  // namespace nk
