// FootstepSound: a step sound for every stride a walker covers on the ground — the player's
// body (through the sound manager's effects source) or a character (on its own source).
#pragma once
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/math/math.h"

namespace nk {

class AudioSource;

class FootstepSound : public Component {
  NK_COMPONENT(FootstepSound)
 public:
  // The walker whose strides are counted; this object when empty.
  Ref<Transform> target;
  // Played through this source when set (a character's own, positioned); otherwise through
  // the sound manager, like every other effect.
  Ref<AudioSource> source;
  // Sound ids of the sound manager's table; one is chosen at random for each step.
  std::vector<std::string> footstepSounds{"footstep1", "footstep2"};
  float strideLength = 0.75f;  // metres on the floor between two steps
  // Slower is standing about; faster in one frame is a teleport, not a walk.
  float minSpeed = 0.4f;
  float maxSpeed = 9.0f;
  float volume = 1;  // on `source`

  // Steps taken since the start (for tests and the console).
  int StepCount() const { return steps_; }

  void OnEnable() override;
  void Update() override;
  static void Reflect(TypeBuilder<FootstepSound>& t);

 private:
  Transform* Walker() const;
  void Step();

  Vector3 last_{0, 0, 0};
  bool hasLast_ = false;
  bool walking_ = false;
  float walked_ = 0;
  int steps_ = 0;
};

}  // namespace nk
