// ParticleGlow: the glow follows its particle effect.
#include "activities/particle_glow.h"

#include <cmath>

#include "platform/core/time.h"
#include "platform/render/light.h"
#include "platform/render/particle_system.h"
#include "platform/render/renderer.h"

namespace nk {

// Copies the effect's emitting state to the renderers and the light each frame, and makes the
// light swell while it is on. Start and LateUpdate both go through Show, which touches the
// components only on a change.
void ParticleGlow::Reflect(TypeBuilder<ParticleGlow>& t) {
  t.Default("effect", &ParticleGlow::effect);
  t.Default("renderers", &ParticleGlow::renderers);
  t.Default("glowLight", &ParticleGlow::glowLight);
  t.Default("intensity", &ParticleGlow::intensity);
  t.Default("pulse", &ParticleGlow::pulse);
  t.Default("pulseHz", &ParticleGlow::pulseHz);
}
NK_REGISTER_COMPONENT(ParticleGlow)

void ParticleGlow::Start() {
  if (!effect) effect = GetComponent<ParticleSystem>();
  ParticleSystem* e = effect.Get();
  Show(e && e->isEmitting());
}

void ParticleGlow::Show(bool on) {
  // glowing_ starts out false, so without shownOnce_ a first call with false would leave
  // components enabled in the scene lit.
  if (on == glowing_ && shownOnce_) return;
  shownOnce_ = true;
  glowing_ = on;
  for (const auto& r : renderers)
    if (Renderer* renderer = r.Get()) renderer->SetEnabled(on);
  if (Light* l = glowLight.Get()) l->SetEnabled(on);
}

void ParticleGlow::LateUpdate() {
  ParticleSystem* e = effect.Get();
  Show(e && e->isEmitting());
  if (!glowing_) return;
  clock_ += Time::deltaTime();
  // With intensity 1 and pulse 0.25 the light moves between 0.75 and 1; at 0.8 Hz one swell takes
  // 1.25 seconds.
  if (Light* l = glowLight.Get())
    l->intensity = intensity * (1 - pulse + pulse * 0.5f * (1 + std::sin(6.2831853f * pulseHz * clock_)));
}

}  // namespace nk
