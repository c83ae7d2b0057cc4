// ParticleGlow: lights a glow — renderers and a light beside a particle effect — for as long as
// that effect emits, so the statue shines only while its sparkles play.
#pragma once
#include <vector>

#include "platform/core/component.h"

namespace nk {

class Light;
class ParticleSystem;
class Renderer;

class ParticleGlow : public Component {
  NK_COMPONENT(ParticleGlow)
 public:
  Ref<ParticleSystem> effect;             // the one on this object when empty
  std::vector<Ref<Renderer>> renderers;   // shown while it emits
  Ref<Light> glowLight;                   // may be empty
  float intensity = 1;                    // the light's while it emits
  float pulse = 0.25f;                    // share of the intensity that swells and fades
  float pulseHz = 0.8f;

  bool IsGlowing() const { return glowing_; }

  void Start() override;
  void LateUpdate() override;
  static void Reflect(TypeBuilder<ParticleGlow>& t);

 private:
  void Show(bool on);
  bool glowing_ = false;
  bool shownOnce_ = false;
  float clock_ = 0;
};

}  // namespace nk
