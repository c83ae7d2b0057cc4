// Footsteps counted from how far the walker moves on the floor each frame.
#include "audio/footstep_sound.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/core/transform.h"
#include "platform/physics/character_controller.h"

namespace nk {

void FootstepSound::Reflect(TypeBuilder<FootstepSound>& t) {
  t.Default("target", &FootstepSound::target);
  t.Default("source", &FootstepSound::source);
  t.Default("footstepSounds", &FootstepSound::footstepSounds);
  t.Default("strideLength", &FootstepSound::strideLength);
  t.Default("minSpeed", &FootstepSound::minSpeed);
  t.Default("maxSpeed", &FootstepSound::maxSpeed);
  t.Default("volume", &FootstepSound::volume);
  t.ReadOnly("StepCount", &FootstepSound::StepCount);
}

Transform* FootstepSound::Walker() const { return target ? target.Get() : transform(); }

void FootstepSound::OnEnable() { hasLast_ = false; }

void FootstepSound::Update() {
  Transform* walker = Walker();
  float dt = Time::deltaTime();
  if (!walker || dt <= 0) return;
  Vector3 now = walker->position();
  Vector3 moved = hasLast_ ? now - last_ : Vector3{0, 0, 0};
  last_ = now;
  hasLast_ = true;
  float flat = std::sqrt(moved.x * moved.x + moved.z * moved.z);
  float speed = flat / dt;
  // In the air (a jump, a fall) nothing touches the floor.
  auto* body = walker->gameObject()->GetComponent<CharacterController>();
  bool grounded = !body || !body->enabled() || body->isGrounded();
  if (!grounded || speed < minSpeed || speed > maxSpeed) {
    walking_ = false;
    return;
  }
  // A walk starts on a step, then one follows each stride.
  if (!walking_) {
    walking_ = true;
    walked_ = 0;
    Step();
    return;
  }
  walked_ += flat;
  if (walked_ >= strideLength) {
    walked_ -= strideLength;
    Step();
  }
}

void FootstepSound::Step() {
  ++steps_;
  if (footstepSounds.empty()) return;
  int i = Random::Stream("footsteps").Range(0, static_cast<int>(footstepSounds.size()));
  i = std::clamp(i, 0, static_cast<int>(footstepSounds.size()) - 1);
  const std::string& id = footstepSounds[static_cast<size_t>(i)];
  AudioManager* audio = AudioManager::Instance();
  if (!audio) return;
  if (AudioSource* s = source.Get()) {
    const AudioData* entry = audio->FindAudioData(id);
    if (entry && entry->SoundClip) s->PlayOneShot(entry->SoundClip.Get(), entry->Volume * volume);
    return;
  }
  audio->PlayAudio(std::string_view(id));
}

NK_REGISTER_COMPONENT(FootstepSound)

}  // namespace nk
